"""Title picture: looking straight up between glass towers into a cloudy sky,
with a translucent world map laid over it, a flare at the central tower and
foliage in the lower left corner."""

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage

from common import NoiseField, blur, match_mean, mix, smoothstep
from worldmap import land_mask

WIDTH, HEIGHT = 1281, 660
INNER_W, INNER_H = 1275, 659          # the rest is a plain white margin
MEAN = (155, 177, 202)
CX, CY, FOCAL = 652.0, 318.0, 560.0   # vanishing point and focal length, pixels

# Towers as boxes: x0, x1, y0, y1 (metres around the viewer) and height.
TOWERS = [
    (-70, -16, -30, 6, 82),
    (-62, -22, 14, 60, 115),
    (-12, 16, 26, 75, 94),
    (22, 70, 10, 52, 105),
    (26, 58, -55, -12, 132),
    (-40, -6, -80, -26, 110),
    (4, 34, -30, -3, 330),             # the central tower
]
CENTRAL = 6
SUN = np.array([0.30, -0.35, 0.89])
MULLION = (1.5, 0.09)                  # period and width in metres
FLOOR = (3.6, 0.55)


def _pulse_coverage(x, fw, period, width):
    """Box-filtered coverage of a train of lines: anti-aliased facade grids."""
    def integral(t):
        return np.floor(t / period) * width + np.minimum(np.mod(t, period), width)
    fw = np.clip(fw, 1e-4, period)
    return (integral(x + fw / 2) - integral(x - fw / 2)) / fw


def _intersect(origin, direction, boxes):
    """Nearest box hit per ray: distance, box index and the axis of the face."""
    n = direction.shape[0]
    best = np.full(n, np.inf)
    index = np.full(n, -1)
    axis = np.zeros(n, dtype=np.int64)
    with np.errstate(divide="ignore", invalid="ignore"):
        inv = 1.0 / np.where(np.abs(direction) < 1e-12, 1e-12, direction)
        for i, (x0, x1, y0, y1, top) in enumerate(boxes):
            lo = np.array([x0, y0, -5.0])
            hi = np.array([x1, y1, float(top)])
            t0 = (lo - origin) * inv
            t1 = (hi - origin) * inv
            tmin = np.minimum(t0, t1)
            tmax = np.maximum(t0, t1)
            enter = tmin.max(axis=1)
            leave = tmax.min(axis=1)
            hit = (enter < leave) & (enter > 1e-3) & (enter < best)
            best[hit] = enter[hit]
            index[hit] = i
            axis[hit] = tmin.argmax(axis=1)[hit]
    return best, index, axis


class Sky:
    def __init__(self, rng):
        self.noise = NoiseField(rng, size=256, octaves=6)
        self.detail = NoiseField(rng, size=128, octaves=3)

    def __call__(self, d):
        d = d / np.linalg.norm(d, axis=1, keepdims=True)
        up = np.clip(d[:, 2], 0.02, 1.0)
        zenith = np.array([78.0, 138.0, 224.0])
        horizon = np.array([190.0, 215.0, 242.0])
        colour = mix(horizon, zenith, up ** 0.9)
        u = d[:, 0] / up * 9.0 + 40.0
        v = d[:, 1] / up * 9.0 + 70.0
        density = smoothstep(0.42, 0.7, self.noise(u, v))
        shade = 0.86 + 0.14 * self.detail(u * 3, v * 3)
        cloud = np.stack([246 * shade, 248 * shade, 252 * shade], axis=1)
        colour = mix(colour, cloud, density * 0.97)
        sun_angle = np.arccos(np.clip(d @ SUN, -1, 1))
        glow = np.exp(-sun_angle / 0.08) * 0.8 + np.exp(-sun_angle / 0.4) * 0.25
        return colour + glow[:, None] * np.array([255.0, 245.0, 220.0])


def _panel_jitter(box, h, v, rng_table):
    key = (np.floor(h / MULLION[0]).astype(np.int64) * 73856093
           ^ np.floor(v / FLOOR[0]).astype(np.int64) * 19349663
           ^ (box.astype(np.int64) + 1) * 83492791)
    return rng_table[np.mod(key, len(rng_table))]


def _shade_facade(point, direction, box, axis, sky, footprint, jitter_table, depth):
    normal = np.zeros_like(direction)
    rows = np.arange(len(axis))
    normal[rows, axis] = -np.sign(direction[rows, axis])
    h = np.where(axis == 0, point[:, 1], point[:, 0])
    v = point[:, 2]
    jitter = _panel_jitter(box, h, v, jitter_table)
    bent = normal + jitter * 0.045
    bent /= np.linalg.norm(bent, axis=1, keepdims=True)
    d = direction / np.linalg.norm(direction, axis=1, keepdims=True)
    cos_i = np.abs((d * normal).sum(axis=1))
    reflected = d - 2 * (d * bent).sum(axis=1, keepdims=True) * bent
    fresnel = 0.45 + 0.55 * (1 - cos_i) ** 4
    if depth == 0:
        t, hit_box, hit_axis = _intersect(point + normal * 0.05, reflected, TOWERS)
        seen = sky(reflected)
        hit = hit_box >= 0
        if hit.any():
            p2 = point[hit] + reflected[hit] * t[hit, None]
            seen[hit] = _shade_facade(p2, reflected[hit], hit_box[hit], hit_axis[hit],
                                      sky, np.full(hit.sum(), 1.0), jitter_table, 1)
    else:
        seen = sky(reflected) * 0.8
    glass_tint = np.array([0.78, 0.88, 0.97]) * (0.92 + 0.16 * jitter[:, 2:3])
    body = np.array([55.0, 80.0, 112.0])
    glass = body * (1 - fresnel[:, None]) + seen * glass_tint * fresnel[:, None]
    lit = 0.75 + 0.35 * np.clip((normal * SUN).sum(axis=1), 0, 1)
    steel = np.array([150.0, 160.0, 172.0]) * lit[:, None]
    fh, fv = footprint if isinstance(footprint, tuple) else (footprint, footprint)
    frame = np.maximum(_pulse_coverage(h, fh, *MULLION), _pulse_coverage(v, fv, *FLOOR))
    return mix(glass, steel, frame)


def _render_towers(rng):
    sky = Sky(rng)
    jitter_table = rng.uniform(-1, 1, (4096, 3))
    ys, xs = np.mgrid[0:INNER_H, 0:INNER_W]
    d = np.stack([(xs + 0.5 - CX) / FOCAL, (ys + 0.5 - CY) / FOCAL,
                  np.ones_like(xs, dtype=np.float64)], axis=-1).reshape(-1, 3)
    origin = np.zeros(3)
    t, box, axis = _intersect(origin, d, TOWERS)
    colour = sky(d)
    hit = box >= 0
    point = d * np.where(hit, t, 0)[:, None]
    h = np.where(axis == 0, point[:, 1], point[:, 0]).reshape(INNER_H, INNER_W)
    v = point[:, 2].reshape(INNER_H, INNER_W)
    fh = np.hypot(*np.gradient(h)).reshape(-1)
    fv = np.hypot(*np.gradient(v)).reshape(-1)
    colour[hit] = _shade_facade(point[hit], d[hit], box[hit], axis[hit], sky,
                                (fh[hit], fv[hit]), jitter_table, 0)
    # Dark edges where two faces meet read as the steel corners of the towers.
    edges = ndimage.maximum_filter((box * 4 + axis).reshape(INNER_H, INNER_W), 3) != \
        ndimage.minimum_filter((box * 4 + axis).reshape(INNER_H, INNER_W), 3)
    image = colour.reshape(INNER_H, INNER_W, 3)
    return mix(image, (200, 210, 222), blur(edges.astype(float), 0.7) * 0.6)


def _world_overlay(image):
    land = land_mask(INNER_W, INNER_H, lon_range=(-172, 188), lat_range=(84, -64))
    coast = np.clip(ndimage.grey_dilation(land, size=3) - ndimage.grey_erosion(land, size=3), 0, 1)
    image = mix(image, (18, 48, 140), land * 0.5)
    image = mix(image, (235, 242, 255), blur(land, 6) * (1 - land) * 0.25)
    image = mix(image, (250, 252, 255), coast * 0.8)
    grid = np.zeros((INNER_H, INNER_W))
    for lon in range(-160, 181, 20):
        x = int(round((lon + 172) / 360 * INNER_W))
        if 0 <= x < INNER_W:
            grid[:, x] = 1
    for lat in range(80, -61, -20):
        y = int(round((84 - lat) / 148 * INNER_H))
        if 0 <= y < INNER_H:
            grid[y, :] = 1
    return mix(image, (255, 255, 255), grid * 0.16)


def _flare(image):
    x0, x1, y0, y1, top = TOWERS[CENTRAL]
    px = CX + FOCAL * x0 / top
    py = CY + FOCAL * y1 / top
    ys, xs = np.mgrid[0:INNER_H, 0:INNER_W]
    dx, dy = xs - px, ys - py
    r = np.hypot(dx, dy) + 1e-6
    theta = np.arctan2(dy, dx)
    rays = (np.abs(np.cos(theta * 4)) ** 60 * np.exp(-r / 260)
            + np.abs(np.cos(theta * 4 + np.pi / 4)) ** 80 * np.exp(-r / 120) * 0.6
            + np.abs(np.cos(theta * 17 + 0.3)) ** 30 * np.exp(-r / 70) * 0.35)
    core = np.exp(-(r / 14) ** 2) + 0.55 * np.exp(-r / 45)
    light = np.clip(core + rays * 0.9, 0, 1.6)
    return image + light[..., None] * np.array([255.0, 246.0, 225.0]) * 0.85


def _foliage(image, rng):
    h, w = INNER_H, INNER_W
    layer = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    clusters = [(rng.uniform(-40, 330), rng.uniform(430, 700), rng.uniform(40, 110))
                for _ in range(26)]
    clusters.sort(key=lambda c: c[1])
    for cx, cy, radius in clusters:
        for _ in range(int(radius * 6)):
            a = rng.uniform(0, 2 * np.pi)
            rr = radius * np.sqrt(rng.random())
            x, y = cx + rr * np.cos(a), cy + rr * np.sin(a)
            light = np.clip(0.55 - 0.5 * (np.cos(a) * rr / radius + np.sin(a) * rr / radius) / 2
                            + rng.normal(0, 0.12), 0.05, 1.0)
            green = np.array([12, 40, 8]) * (1 - light) + np.array([84, 142, 34]) * light
            size = rng.uniform(5, 13)
            angle = rng.uniform(0, np.pi)
            ca, sa = np.cos(angle), np.sin(angle)
            leaf = [(0, -1), (0.45, -0.35), (0.35, 0.5), (0, 1), (-0.35, 0.5), (-0.45, -0.35)]
            pts = [(x + size * (px * ca - py * sa), y + size * (px * sa + py * ca)) for px, py in leaf]
            draw.polygon(pts, fill=tuple(int(c) for c in green) + (255,))
    leaves = np.asarray(layer, dtype=np.float64)
    alpha = leaves[..., 3] / 255.0
    base = mix(image, (10, 30, 8), np.clip(blur(alpha, 4) * 1.4, 0, 1) * 0.9)
    return mix(base, leaves[..., :3], alpha)


def make():
    rng = np.random.default_rng(20240611)
    image = _render_towers(rng)
    image = _world_overlay(image)
    image = _flare(image)
    image = _foliage(image, rng)
    picture = np.full((HEIGHT, WIDTH, 3), 255.0)
    picture[:INNER_H, :INNER_W] = np.clip(image, 0, 255)
    picture = match_mean(picture, MEAN)
    picture[:, INNER_W:] = 255.0
    picture[INNER_H:, :] = 255.0
    return picture
