"""Program icon: a silver flat-panel monitor seen from the front left on a
chrome stand with a three-pronged foot, a golden nebula on its screen."""

import struct

import numpy as np
from PIL import Image

from common import blur, ellipse_mask, polygon_mask, smoothstep

CANVAS = 512
ICO_SIZES = (128, 96, 72, 64, 48, 32)
PNG_SIZES = (16, 32, 48, 64, 72, 96, 128)

PANEL = [(84, 62), (456, 100), (456, 318), (84, 360)]   # TL, TR, BR, BL
SIDE = [(84, 62), (68, 72), (68, 346), (84, 360)]
NECK = [(252, 338), (282, 336), (278, 428), (256, 429)]
PRONGS = [(140, 470), (404, 462), (338, 408)]
HUB = (267.0, 432.0)


class Canvas:
    """Premultiplied RGBA with 'over' painting through coverage masks."""

    def __init__(self, size):
        self.rgb = np.zeros((size, size, 3))
        self.alpha = np.zeros((size, size))

    def paint(self, coverage, colour, opacity=1.0):
        a = np.clip(coverage * opacity, 0, 1)
        src = np.broadcast_to(np.asarray(colour, dtype=np.float64), self.rgb.shape)
        self.rgb = src * a[..., None] + self.rgb * (1 - a[..., None])
        self.alpha = a + self.alpha * (1 - a)

    def image(self):
        rgba = np.dstack([self.rgb, self.alpha * 255])
        return Image.fromarray(np.clip(np.rint(rgba), 0, 255).astype(np.uint8), "RGBa")


def _lerp(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def _quad_point(quad, u, v):
    top = _lerp(quad[0], quad[1], u)
    bottom = _lerp(quad[3], quad[2], u)
    return _lerp(top, bottom, v)


def _perspective(dst, src):
    """Coefficients for PIL's PERSPECTIVE transform taking dst points to src."""
    rows, rhs = [], []
    for (x, y), (u, v) in zip(dst, src):
        rows.append([x, y, 1, 0, 0, 0, -u * x, -u * y])
        rows.append([0, 0, 0, x, y, 1, -v * x, -v * y])
        rhs += [u, v]
    return tuple(np.linalg.solve(np.array(rows, float), np.array(rhs, float)))


def _nebula(rng, size=384):
    ys, xs = np.mgrid[0:size, 0:size] / size
    dx, dy = xs - 0.47, ys - 0.45
    r = np.hypot(dx, dy * 1.15)
    theta = np.arctan2(dy, dx)
    spokes = np.zeros_like(r)
    for k in (5, 9, 14, 23, 37):
        spokes += rng.uniform(0.3, 1.0) / np.sqrt(k) * np.cos(k * theta + rng.uniform(0, 6.28))
    reach = 0.13 + 0.07 * spokes
    cloud = blur(rng.random((size, size)), 6) - 0.5
    t = np.exp(-r / np.clip(reach, 0.03, None)) * (1 + cloud * 6) + np.exp(-(r / 0.05) ** 2)
    t = np.clip(t, 0, 1.4)
    stops = [(0.0, (0, 0, 0)), (0.15, (70, 18, 4)), (0.4, (205, 92, 14)),
             (0.7, (255, 176, 46)), (1.0, (255, 232, 150)), (1.4, (255, 252, 236))]
    out = np.zeros((size, size, 3))
    for (t0, c0), (t1, c1) in zip(stops[:-1], stops[1:]):
        w = np.clip((t - t0) / (t1 - t0), 0, 1)
        seg = (t >= t0) & (t <= t1)
        out[seg] = (np.array(c0) + (np.array(c1) - np.array(c0)) * w[seg][:, None])
    stars = (rng.random((size, size)) > 0.9975) * rng.uniform(80, 220, (size, size))
    out += blur(stars, 0.6)[..., None] * np.array([1.0, 0.9, 0.7]) * 2
    return Image.fromarray(np.clip(out, 0, 255).astype(np.uint8), "RGB")


def _chrome(canvas, poly, axis_from, axis_to):
    """Chrome: bright and dark bands across the part's long axis."""
    mask = polygon_mask(CANVAS, CANVAS, [poly])
    ys, xs = np.mgrid[0:CANVAS, 0:CANVAS]
    ax, ay = axis_from
    bx, by = axis_to
    length = np.hypot(bx - ax, by - ay)
    across = ((xs - ax) * (by - ay) - (ys - ay) * (bx - ax)) / length
    half = 14.0
    s = np.clip(across / half, -1, 1)
    tone = 0.62 + 0.38 * np.cos(s * 3.4) - 0.15 * s
    colour = np.stack([200 * tone + 20, 205 * tone + 20, 214 * tone + 22], axis=-1)
    canvas.paint(mask, colour)


def _prong(tip, width_hub=15.0, width_tip=8.0):
    hx, hy = HUB
    dx, dy = tip[0] - hx, tip[1] - hy
    length = np.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    return [(hx + nx * width_hub, hy + ny * width_hub * 0.7),
            (tip[0] + nx * width_tip, tip[1] + ny * width_tip * 0.7),
            (tip[0] - nx * width_tip, tip[1] - ny * width_tip * 0.7),
            (hx - nx * width_hub, hy - ny * width_hub * 0.7)]


def render(rng):
    canvas = Canvas(CANVAS)
    shadow = ellipse_mask(CANVAS, CANVAS, 276, 462, 178, 30, soft=10)
    canvas.paint(blur(shadow, 12), (0, 0, 0), 0.38)
    # The back prong goes first so that the neck covers its root.
    _chrome(canvas, _prong(PRONGS[2]), HUB, PRONGS[2])
    _chrome(canvas, NECK, (267, 336), (267, 429))
    hub = ellipse_mask(CANVAS, CANVAS, HUB[0], HUB[1], 20, 9, soft=1)
    canvas.paint(hub, (178, 184, 194))
    for tip in PRONGS[:2]:
        _chrome(canvas, _prong(tip), HUB, tip)
    ys = np.mgrid[0:CANVAS, 0:CANVAS][0]
    side = polygon_mask(CANVAS, CANVAS, [SIDE])
    canvas.paint(side, np.stack([150 + 40 * (ys / CANVAS)] * 3, axis=-1) * [1, 1.02, 1.06])
    panel = polygon_mask(CANVAS, CANVAS, [PANEL])
    silver = 246 - 40 * smoothstep(60, 362, ys.astype(float))
    canvas.paint(panel, np.stack([silver, silver + 1, silver + 4], axis=-1))
    outline = polygon_mask(CANVAS, CANVAS, [PANEL], line=2.5)
    canvas.paint(outline, (140, 146, 156), 0.8)
    screen = [_quad_point(PANEL, u, v) for u, v in ((0.045, 0.055), (0.955, 0.055),
                                                      (0.955, 0.86), (0.045, 0.86))]
    nebula = _nebula(rng)
    size = nebula.size[0]
    coeffs = _perspective(screen, [(0, 0), (size, 0), (size, size), (0, size)])
    warped = nebula.transform((CANVAS, CANVAS), Image.PERSPECTIVE, coeffs, Image.BICUBIC)
    screen_mask = polygon_mask(CANVAS, CANVAS, [screen])
    canvas.paint(screen_mask, np.asarray(warped, dtype=np.float64))
    gloss = polygon_mask(CANVAS, CANVAS, [[screen[0], _lerp(screen[0], screen[1], 0.55),
                                           _lerp(screen[3], screen[0], 0.45)]])
    canvas.paint(gloss, (255, 255, 255), 0.07)
    lamp = ellipse_mask(CANVAS, CANVAS, *_quad_point(PANEL, 0.5, 0.93), 5, 2.5, soft=1)
    canvas.paint(lamp, (120, 200, 255), 0.9)
    return canvas.image()


def sized(master, size):
    return master.resize((size, size), Image.LANCZOS).convert("RGBA")


def ico(images):
    """An ICO of 32-bit BMP entries: BGRA rows bottom-up, then the AND mask."""
    header = struct.pack("<HHH", 0, 1, len(images))
    entries, bodies = [], []
    offset = 6 + 16 * len(images)
    for image in images:
        size = image.size[0]
        rgba = np.asarray(image, dtype=np.uint8)
        bgra = rgba[::-1, :, [2, 1, 0, 3]].tobytes()
        mask_stride = ((size + 31) // 32) * 4
        transparent = rgba[::-1, :, 3] == 0
        bits = np.packbits(transparent, axis=1)
        mask = np.zeros((size, mask_stride), dtype=np.uint8)
        mask[:, : bits.shape[1]] = bits
        info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0,
                           len(bgra) + mask.size, 0, 0, 0, 0)
        body = info + bgra + mask.tobytes()
        entries.append(struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32,
                                   len(body), offset))
        bodies.append(body)
        offset += len(body)
    return header + b"".join(entries) + b"".join(bodies)


def make():
    """The master image and the small ones, keyed by size."""
    master = render(np.random.default_rng(32))
    return {size: sized(master, size) for size in sorted(set(ICO_SIZES + PNG_SIZES))}
