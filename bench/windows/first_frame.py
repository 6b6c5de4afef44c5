"""The first frame of a Windows program under Wine, seen from outside: the time
from starting `wine PROGRAM` to its window on the screen showing what its first
frame paints. Runs the exam and the bare window in turn, ends each run's Wine
processes before the next, and prints the medians and their ratio.
  first_frame.py --program EXE --bare EXE [--runs N]
Needs DISPLAY and the Wine environment (WINEPREFIX) set by the caller."""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "windows"))
from x11_screen import Screen, Xdo  # noqa: E402

POLL_S = 0.02
GIVE_UP_S = 120
BARE_COLOUR = (0, 128, 255)  # bare_window.cpp fills itself with it
PICTURE_COLOURS = 1000  # the title page's picture has thousands; a blank window one


def exam_painted(picture):
    return len(picture.getcolors(maxcolors=1 << 20) or []) >= PICTURE_COLOURS


def bare_painted(picture):
    return picture.getpixel((picture.width // 2, picture.height // 2)) == BARE_COLOUR


def window_box(xdo, name):
    found = xdo.run("search", "--onlyvisible", "--name", f"^{name}$", check=False).split()
    return xdo.window_box(found[0]) if found else None


def first_frame_s(program, name, painted, screen, xdo):
    started = time.monotonic()
    process = subprocess.Popen(["wine", program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - started < GIVE_UP_S:
            box = window_box(xdo, name)
            if box and painted(screen.grab(box)):
                return time.monotonic() - started
            time.sleep(POLL_S)
        raise TimeoutError(f"{program}: no first frame in {GIVE_UP_S} s")
    finally:
        subprocess.run(["wineserver", "-k"], timeout=30, check=False)
        process.wait(timeout=30)
        subprocess.run(["wineserver", "-w"], timeout=30, check=False)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--caption", required=True)
    parser.add_argument("--bare", required=True)
    parser.add_argument("--runs", type=int, default=11)
    args = parser.parse_args()
    screen, xdo = Screen(os.environ["DISPLAY"]), Xdo(os.environ["DISPLAY"])
    # One start of each first, not counted: the prefix's first use and the page cache.
    variants = [("exam", args.program, args.caption, exam_painted), ("bare", args.bare, "bare window", bare_painted)]
    for _, program, name, painted in variants:
        first_frame_s(program, name, painted, screen, xdo)
    times = {variant: [] for variant, *_ in variants}
    for _ in range(args.runs):
        for variant, program, name, painted in variants:
            times[variant].append(first_frame_s(program, name, painted, screen, xdo))
    median = {variant: statistics.median(values) for variant, values in times.items()}
    for variant, values in times.items():
        print(f"{variant}: median {median[variant]:.2f} s, from {min(values):.2f} to {max(values):.2f} s "
              f"({len(values)} runs)")
    print(f"exam / bare: {median['exam'] / median['bare']:.2f}")


if __name__ == "__main__":
    main()
