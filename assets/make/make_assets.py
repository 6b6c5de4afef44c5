#!/usr/bin/python3
"""Makes the program's pictures and icon into the assets folder (or the folder given).

Every random choice comes from a fixed seed, so a run gives the same bytes
on the same Debian packages (python3-pil, python3-numpy, python3-scipy).
"""

import os
import sys

import numpy as np

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import background  # noqa: E402
import icon  # noqa: E402
import results  # noqa: E402
import title  # noqa: E402
from common import bmp24, jpeg_near, png  # noqa: E402

# Where the pictures go: the assets folder, or the folder named on the command line.
ASSETS = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Byte sizes the two JPEG pictures are tuned to.
BACKGROUND_BYTES = 20048
RESULTS_BYTES = 21946
DC_STEP_CAP = 4


def write(name, data):
    path = os.path.join(ASSETS, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print(f"{name}: {len(data)} bytes")


def main():
    picture = title.make()
    write("title.bmp", bmp24(picture))
    print("  average", np.rint(picture.reshape(-1, 3).mean(axis=0)))

    write("page_background.jpg", jpeg_near(background.make(), BACKGROUND_BYTES, DC_STEP_CAP))
    write("results.jpg", jpeg_near(results.make(), RESULTS_BYTES, DC_STEP_CAP, dpi=(96, 96)))

    images = icon.make()
    write("icon/mainicon.ico", icon.ico([images[s] for s in icon.ICO_SIZES]))
    for size in icon.PNG_SIZES:
        write(f"icon/mainicon-{size}.png", png(images[size]))


if __name__ == "__main__":
    main()
