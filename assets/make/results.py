"""Results picture: one clear water drop on the downy edge of a pale leaf,
in very shallow focus over a soft white, lavender and blue-grey ground."""

import numpy as np
from PIL import Image, ImageDraw
from scipy import ndimage

from common import blur, ellipse_mask, fractal_noise, match_mean, mix, smoothstep

WIDTH, HEIGHT = 1279, 714
MEAN = (195, 208, 231)
DROP = (702.0, 424.0, 74.0, 52.0)      # centre x, y and radii
FOCUS = (702.0, 470.0)


def _edge(x):
    """Top edge of the leaf: rises gently to the right, under the drop."""
    return 600 - 0.19 * x + 0.00007 * (x - 700) ** 2 + 5 * np.sin(x / 97.0)


def _ground(rng):
    a = fractal_noise(rng, HEIGHT, WIDTH, 320, octaves=3)
    b = fractal_noise(rng, HEIGHT, WIDTH, 260, octaves=3)
    white = np.array([250.0, 249.0, 253.0])
    lavender = np.array([216.0, 204.0, 242.0])
    bluegrey = np.array([172.0, 190.0, 220.0])
    ground = mix(np.broadcast_to(white, (HEIGHT, WIDTH, 3)), lavender, smoothstep(0.35, 0.75, a))
    ground = mix(ground, bluegrey, smoothstep(0.4, 0.8, b) * 0.9)
    ys, xs = np.mgrid[0:HEIGHT, 0:WIDTH]
    vignette = np.hypot((xs - WIDTH / 2) / WIDTH, (ys - HEIGHT / 2) / HEIGHT)
    return mix(ground, (150, 165, 205), smoothstep(0.3, 0.75, vignette) * 0.5)


def _bokeh(image, rng):
    layer = np.zeros((HEIGHT, WIDTH))
    for _ in range(28):
        cx, cy = rng.uniform(840, 1290), rng.uniform(-20, 300)
        r = rng.uniform(10, 46)
        disc = ellipse_mask(WIDTH, HEIGHT, cx, cy, r, r, soft=1.5)
        ring = disc - ellipse_mask(WIDTH, HEIGHT, cx, cy, r * 0.86, r * 0.86, soft=1.5)
        layer = np.maximum(layer, disc * rng.uniform(0.15, 0.4) + ring * 0.18)
    return mix(image, (252, 250, 255), blur(np.clip(layer, 0, 1), 2.2))


def _leaf(image, rng):
    ys, xs = np.mgrid[0:HEIGHT, 0:WIDTH]
    edge = _edge(xs + 0.5)
    leaf = smoothstep(-1.0, 1.0, ys + 0.5 - edge)
    depth = ys - edge
    tone = 0.94 - 0.18 * smoothstep(0, 260, depth)
    surface = np.stack([170 * tone, 194 * tone, 150 * tone], axis=-1)
    down = rng.normal(0, 1, (HEIGHT, WIDTH))
    surface += blur(down, 0.7)[..., None] * 9
    veins = np.abs(np.sin((xs * 0.5 + ys * 0.9 + 0.0006 * (xs - 300.0) ** 2) / 45.0)) < 0.04
    surface = mix(surface, (200, 214, 190), blur(veins.astype(float), 1.5) * 0.35)
    rim = np.exp(-np.maximum(depth, 0) / 5.0) * leaf
    surface = mix(surface, (232, 238, 228), rim * 0.7)
    image = mix(image, surface, leaf)
    # Fine hairs standing up from the edge make it look downy.
    hairs = Image.new("L", (WIDTH, HEIGHT), 0)
    draw = ImageDraw.Draw(hairs)
    for x in rng.uniform(0, WIDTH, 1400):
        y = _edge(x) + rng.uniform(-1, 3)
        length = rng.uniform(4, 13)
        tilt = rng.normal(0.25, 0.35)
        draw.line([(x, y), (x + length * tilt, y - length)], fill=int(rng.uniform(120, 230)))
    return mix(image, (246, 248, 244), np.asarray(hairs, dtype=np.float64) / 255 * 0.8)


def _shallow_focus(sharp):
    ys, xs = np.mgrid[0:HEIGHT, 0:WIDTH]
    distance = np.hypot(xs - FOCUS[0], (ys - FOCUS[1]) * 1.6)
    soft = blur(sharp, 3.0)
    softer = blur(sharp, 12.0)
    w1 = smoothstep(60, 220, distance)
    w2 = smoothstep(200, 520, distance)
    return mix(mix(sharp, soft, w1), softer, w2)


def _drop(scene):
    cx, cy, rx, ry = DROP
    ys, xs = np.mgrid[0:HEIGHT, 0:WIDTH]
    nx = (xs + 0.5 - cx) / rx
    ny = (ys + 0.5 - cy) / ry
    n2 = nx ** 2 + ny ** 2
    inside = ellipse_mask(WIDTH, HEIGHT, cx, cy, rx, ry, soft=1.2)
    z = np.sqrt(np.clip(1 - n2, 0, 1))
    # The drop acts as a small lens: it shows the scene around it upside down.
    sx = cx - nx * rx * 2.3
    sy = cy + 30 - ny * ry * 3.0
    refracted = np.stack([ndimage.map_coordinates(scene[..., c], [sy, sx], order=1, mode="nearest")
                          for c in range(3)], axis=-1)
    refracted = blur(refracted, 1.0)
    rim = (1 - z) ** 1.6
    body = refracted * (1 - 0.42 * rim[..., None]) + np.array([40.0, 55.0, 95.0]) * 0.42 * rim[..., None]
    caustic = np.exp(-((nx - 0.12) ** 2 / 0.18 + (ny - 0.62) ** 2 / 0.02))
    body = mix(body, (255, 255, 250), caustic * 0.55)
    shadow = ellipse_mask(WIDTH, HEIGHT, cx + 10, cy + ry - 4, rx * 1.05, 13, soft=14)
    out = scene * (1 - 0.38 * blur(shadow, 5)[..., None])
    glint = ellipse_mask(WIDTH, HEIGHT, cx + 34, cy + ry + 10, 26, 5, soft=6)
    out = mix(out, (255, 255, 248), blur(glint, 3) * 0.45)
    out = mix(out, body, inside)
    highlight = ellipse_mask(WIDTH, HEIGHT, cx - 26, cy - 26, 15, 9, soft=3)
    small = ellipse_mask(WIDTH, HEIGHT, cx + 30, cy - 18, 4, 3, soft=1.5)
    out = mix(out, (255, 255, 255), np.clip(highlight + small * 0.9, 0, 1))
    edge_line = np.exp(-((np.sqrt(n2) - 1) * rx / 1.2) ** 2)
    return mix(out, (70, 85, 120), edge_line * 0.35)


def make():
    rng = np.random.default_rng(714)
    image = _ground(rng)
    image = _leaf(image, rng)
    image = _shallow_focus(image)
    image = _bokeh(image, rng)
    image = _drop(image)
    image = image + rng.normal(0, 1.2, image.shape)
    return match_mean(image, MEAN)
