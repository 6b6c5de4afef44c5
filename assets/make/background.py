"""Page background: a pale grey-to-white ground, two wire-mesh hands holding
a translucent globe of the Americas, a caption and columns of tiny print."""

import numpy as np
from PIL import Image, ImageDraw, ImageFont
from scipy import interpolate, ndimage
from scipy.spatial import Delaunay

from common import blur, mix, polygon_mask, smoothstep
from worldmap import land_mask

WIDTH, HEIGHT = 1280, 652
TOP, BOTTOM = np.array([218.0, 221.0, 224.0]), np.array([249.0, 250.0, 253.0])
GLOBE = (655.0, 414.0, 100.0)          # centre x, y and radius
FONT = "/usr/share/fonts/truetype/liberation/LiberationSansNarrow-Regular.ttf"
CAPTION = "WHOLE WORLD IN MY HANDS"

# The left hand, palm up, wrist at the lower left, thumb up against the
# globe, finger tips meeting those of the right hand under it.
LEFT_HAND = [
    (329, 604), (331, 574), (380, 558), (430, 540), (458, 522), (478, 494),
    (500, 466), (522, 444), (538, 432), (550, 434), (551, 447), (538, 470),
    (524, 494), (542, 506), (575, 514), (605, 520), (632, 524), (658, 516),
    (671, 523), (664, 532), (669, 540), (660, 548), (663, 556), (652, 563),
    (650, 571), (636, 576), (600, 586), (550, 594), (500, 600), (440, 607),
    (380, 611), (340, 610),
]
# Where the fingers part, running back from the notches between the tips.
FINGER_GAPS = [
    [(664, 532), (630, 536), (596, 536), (566, 532)],
    [(660, 548), (628, 552), (594, 552), (560, 547)],
    [(652, 563), (622, 567), (590, 568), (556, 563)],
]


def _smooth_outline(points, samples=400):
    pts = np.array(points + points[:1], dtype=np.float64)
    tck, _ = interpolate.splprep([pts[:, 0], pts[:, 1]], s=0, per=True)
    x, y = interpolate.splev(np.linspace(0, 1, samples, endpoint=False), tck)
    return np.stack([x, y], axis=1)


def _ground():
    t = np.linspace(0, 1, HEIGHT)[:, None]
    g = 1 - (1 - t) ** 2.2
    ground = TOP * (1 - g[..., None]) + BOTTOM * g[..., None]
    return np.repeat(ground, WIDTH, axis=1)


def _mesh_lines(outline, rng, count):
    """A random triangle mesh filling an outline, drawn as lines and nodes."""
    mask = polygon_mask(WIDTH, HEIGHT, [list(map(tuple, outline))], scale=2)
    x0, y0 = outline.min(axis=0)
    x1, y1 = outline.max(axis=0)
    inside = []
    while len(inside) < count:
        p = rng.uniform((x0, y0), (x1, y1))
        if mask[int(p[1]), int(p[0])] > 0.9:
            inside.append(p)
    border = outline[::6]
    points = np.vstack([border, np.array(inside)])
    tri = Delaunay(points)
    layer = Image.new("L", (WIDTH * 2, HEIGHT * 2), 0)
    draw = ImageDraw.Draw(layer)
    edges = set()
    for simplex in tri.simplices:
        a, b, c = points[simplex]
        centre = (a + b + c) / 3
        if mask[int(centre[1]), int(centre[0])] < 0.5:
            continue
        if max(np.hypot(*(a - b)), np.hypot(*(b - c)), np.hypot(*(c - a))) > 48:
            continue
        for i, j in ((0, 1), (1, 2), (2, 0)):
            edges.add(tuple(sorted((simplex[i], simplex[j]))))
    for i, j in sorted(edges):
        draw.line([tuple(points[i] * 2), tuple(points[j] * 2)], fill=255, width=2)
    lines = np.asarray(layer.resize((WIDTH, HEIGHT), Image.BOX), dtype=np.float64) / 255
    nodes = np.zeros((HEIGHT, WIDTH))
    for x, y in points:
        nodes[int(y), int(x)] = 1.0
    nodes = np.clip(blur(nodes, 0.9) * 6, 0, 1)
    return mask, lines, nodes


def _hands(image, rng):
    left = _smooth_outline(LEFT_HAND)
    right = left.copy()
    right[:, 0] = 2 * GLOBE[0] - right[:, 0]
    gaps = Image.new("L", (WIDTH * 2, HEIGHT * 2), 0)
    draw = ImageDraw.Draw(gaps)
    for gap in FINGER_GAPS:
        for side in (1, -1):
            pts = [(2 * (GLOBE[0] + side * (x - GLOBE[0])), 2 * y) for x, y in gap]
            draw.line(pts, fill=255, width=3)
    gaps = np.asarray(gaps.resize((WIDTH, HEIGHT), Image.BOX), dtype=np.float64) / 255
    for outline in (left, right):
        mask, lines, nodes = _mesh_lines(outline, rng, 230)
        lines = np.maximum(lines, gaps * mask)
        image = mix(image, (226, 236, 250), mask * 0.35)
        glow = np.clip(blur(lines, 3) * 1.2 + blur(mask, 8) * 0.25, 0, 1)
        image = mix(image, (214, 228, 246), glow * 0.7)
        image = mix(image, (128, 166, 218), lines * 0.85)
        image = mix(image, (246, 250, 255), nodes * 0.9)
    return image


def _globe(image):
    cx, cy, r = GLOBE
    ys, xs = np.mgrid[0:HEIGHT, 0:WIDTH]
    x = (xs + 0.5 - cx) / r
    y = (cy - ys - 0.5) / r
    rho = np.hypot(x, y)
    disc = smoothstep(1.0 + 1.5 / r, 1.0 - 1.5 / r, rho)
    halo = np.exp(-np.maximum(rho - 1, 0) * 7) * (rho > 0.98)
    image = mix(image, (226, 238, 252), halo * 0.8)
    inside = rho < 1
    c = np.arcsin(np.clip(rho, 0, 1))
    lat0, lon0 = np.radians(12.0), np.radians(-78.0)
    with np.errstate(invalid="ignore", divide="ignore"):
        lat = np.arcsin(np.clip(np.cos(c) * np.sin(lat0)
                                + np.where(rho > 0, y * np.sin(c) * np.cos(lat0) / rho, 0), -1, 1))
        lon = lon0 + np.arctan2(x * np.sin(c),
                                rho * np.cos(c) * np.cos(lat0) - y * np.sin(c) * np.sin(lat0))
    world = land_mask(1440, 720, lon_range=(-180, 180), lat_range=(90, -90), scale=1)
    u = np.mod(np.degrees(lon) + 180, 360) * 4
    v = (90 - np.degrees(lat)) * 4
    land = ndimage.map_coordinates(world, [np.nan_to_num(v), np.nan_to_num(u)], order=1,
                                   mode="wrap") * inside
    coast = np.clip(ndimage.grey_dilation(land, size=3) - ndimage.grey_erosion(land, size=3), 0, 1)
    z = np.sqrt(np.clip(1 - rho ** 2, 0, 1))
    rim = (1 - z) ** 2.5
    image = mix(image, (178, 206, 240), disc * (0.42 + 0.3 * rim))
    image = mix(image, (58, 110, 196), land * disc * (0.55 + 0.25 * z))
    image = mix(image, (240, 248, 255), coast * disc * 0.7)
    grid = ((np.abs(np.mod(np.degrees(lon) + 5, 30) - 5) < 0.35)
            | (np.abs(np.mod(np.degrees(lat) + 5, 30) - 5) < 0.35)) * inside
    image = mix(image, (235, 244, 255), blur(grid.astype(float), 0.5) * 0.35 * z)
    shine = np.exp(-((x + 0.38) ** 2 + (y - 0.42) ** 2) / 0.05) * disc
    image = mix(image, (255, 255, 255), shine * 0.75 + rim * disc * 0.35)
    return image


def _print_block(draw, rng, x0, x1, y0, y1, shade, pitch=4):
    """Rows of short dashes: print far too small to read."""
    for y in range(y0, y1, pitch):
        x = x0 + int(rng.integers(0, 3))
        end = x1 - int(rng.integers(0, (x1 - x0) // 3 + 1)) if rng.random() < 0.2 else x1
        while x < end:
            word = int(rng.integers(2, 9))
            draw.line([(x, y), (min(x + word, end), y)], fill=shade)
            x += word + 2


def _texts(image, rng):
    layer = Image.fromarray(np.clip(np.rint(image), 0, 255).astype(np.uint8), "RGB")
    draw = ImageDraw.Draw(layer)
    font = ImageFont.truetype(FONT, 23)
    left, top = 104, 452
    right = left + int(draw.textlength(CAPTION, font=font))
    draw.line([(left, top - 8), (right + 4, top - 8)], fill=(150, 153, 158), width=1)
    draw.text((left, top), CAPTION, font=font, fill=(112, 116, 122))
    _print_block(draw, rng, right - 96, right - 52, top + 36, top + 64, (170, 173, 178))
    _print_block(draw, rng, right - 46, right, top + 36, top + 64, (170, 173, 178))
    for x0 in (8, 50):
        _print_block(draw, rng, x0, x0 + 36, 36, 616, (178, 181, 186), pitch=5)
    for x, y in ((1204, 628), (1222, 631), (1238, 628), (1251, 633)):
        draw.rectangle([(x, y), (x + 3, y + 2)], fill=(170, 173, 178))
    return np.asarray(layer, dtype=np.float64)


def make():
    rng = np.random.default_rng(1652)
    image = _ground()
    image = _globe(image)
    image = _hands(image, rng)
    return _texts(image, rng)
