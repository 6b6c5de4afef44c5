"""Shared helpers: noise, blurs, masks, colour matching and the file writers."""

import io
import struct

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage


def smooth_noise(rng, height, width, cell):
    """Value noise in [0, 1] with features about `cell` pixels across."""
    gh, gw = height // cell + 4, width // cell + 4
    grid = rng.random((gh, gw))
    ys = np.arange(height) / cell + 1.0
    xs = np.arange(width) / cell + 1.0
    yy, xx = np.meshgrid(ys, xs, indexing="ij")
    return ndimage.map_coordinates(grid, [yy, xx], order=3, mode="nearest").clip(0, 1)


def fractal_noise(rng, height, width, cell, octaves=4):
    total = np.zeros((height, width))
    weight, amp = 0.0, 1.0
    for _ in range(octaves):
        total += amp * smooth_noise(rng, height, width, max(cell, 1))
        weight += amp
        amp *= 0.5
        cell //= 2
    return total / weight


class NoiseField:
    """Periodic value noise that can be sampled at arbitrary points."""

    def __init__(self, rng, size=256, octaves=5):
        self.grids = [rng.random((size, size)) for _ in range(octaves)]

    def __call__(self, u, v):
        total = np.zeros(np.shape(u))
        amp, freq, weight = 1.0, 1.0, 0.0
        for grid in self.grids:
            total += amp * ndimage.map_coordinates(
                grid, [v * freq, u * freq], order=1, mode="wrap")
            weight += amp
            amp *= 0.5
            freq *= 2.03
        return total / weight


def blur(img, sigma):
    """Gaussian blur over the first two axes of an image array."""
    if img.ndim == 2:
        return ndimage.gaussian_filter(img, sigma)
    return ndimage.gaussian_filter(img, (sigma, sigma, 0))


def smoothstep(a, b, x):
    t = np.clip((x - a) / (b - a), 0.0, 1.0)
    return t * t * (3 - 2 * t)


def polygon_mask(width, height, polygons, scale=4, fill=255, line=None):
    """Antialiased coverage of polygons (lists of (x, y)) as a float array in [0, 1]."""
    big = Image.new("L", (width * scale, height * scale), 0)
    draw = ImageDraw.Draw(big)
    for poly in polygons:
        pts = [(x * scale, y * scale) for x, y in poly]
        if line is None:
            draw.polygon(pts, fill=fill)
        else:
            draw.line(pts + pts[:1], fill=fill, width=max(1, int(line * scale)))
    small = big.resize((width, height), Image.BOX)
    return np.asarray(small, dtype=np.float64) / 255.0


def ellipse_mask(width, height, cx, cy, rx, ry, soft=1.0):
    yy, xx = np.mgrid[0:height, 0:width]
    d = np.sqrt(((xx + 0.5 - cx) / rx) ** 2 + ((yy + 0.5 - cy) / ry) ** 2)
    edge = soft / max(min(rx, ry), 1e-6)
    return smoothstep(1 + edge, 1 - edge, d)


def mix(a, b, t):
    """Blend b over a; t is a 2-D weight, a and b images or colours."""
    t = np.asarray(t)[..., None]
    return a * (1 - t) + np.asarray(b, dtype=np.float64) * t


def match_mean(img, target, fixed=None):
    """Per-channel gamma so that the channel means equal `target`.

    Gamma keeps 0 and 255 where they are, so white borders stay white.
    """
    out = np.clip(img, 0, 255) / 255.0
    result = np.empty_like(out)
    for c in range(3):
        lo, hi = 0.05, 20.0
        chan = out[..., c]
        for _ in range(60):
            g = np.sqrt(lo * hi)
            if (chan ** g).mean() * 255 > target[c]:
                lo = g
            else:
                hi = g
        result[..., c] = chan ** np.sqrt(lo * hi)
    return result * 255.0


def to_bytes(img):
    return np.clip(np.rint(img), 0, 255).astype(np.uint8)


def bmp24(img):
    """A 24-bit uncompressed BMP with rows stored bottom-up."""
    pixels = to_bytes(img)
    height, width, _ = pixels.shape
    stride = (width * 3 + 3) & ~3
    rows = np.zeros((height, stride), dtype=np.uint8)
    rows[:, : width * 3] = pixels[::-1, :, ::-1].reshape(height, width * 3)
    body = rows.tobytes()
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(body), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body),
                       3780, 3780, 0, 0)
    return header + info + body


# The quantisation tables of the JPEG standard, annex K, in natural order.
LUMA = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55,
        14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22, 29, 51, 87, 80, 62,
        18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92,
        49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
          24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32


def quant_tables(scale, dc_cap):
    """Annex K tables scaled by `scale`, with the DC steps held at `dc_cap` at most.

    Coarse DC steps would flatten the faint tints of a pale picture to grey
    and white, so the DC step stays small while the AC steps grow.
    """
    tables = []
    for base in (LUMA, CHROMA):
        t = [int(min(255, max(1, round(q * scale)))) for q in base]
        t[0] = min(t[0], dc_cap)
        tables.append(t)
    return tables


def jpeg_near(img, target_bytes, dc_cap, dpi=None):
    """Baseline 4:2:0 JPEG whose size comes closest to `target_bytes`."""
    image = Image.fromarray(to_bytes(img), "RGB")

    def encode(scale):
        out = io.BytesIO()
        extra = {"dpi": dpi} if dpi else {}
        image.save(out, "JPEG", qtables=quant_tables(scale, dc_cap),
                   subsampling=2, optimize=True, progressive=False, **extra)
        return out.getvalue()

    lo, hi = 0.05, 12.0  # larger scale, smaller file
    best = encode(1.0)
    for _ in range(24):
        mid = np.sqrt(lo * hi)
        data = encode(mid)
        if abs(len(data) - target_bytes) < abs(len(best) - target_bytes):
            best = data
        if len(data) > target_bytes:
            lo = mid
        else:
            hi = mid
    return best


def png(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=True)
    return out.getvalue()
