#!/usr/bin/python3
"""Takes the real program through the exam from outside, as a pupil would:
mouse clicks and keys by xdotool, what is on screen told apart by comparing
regions of the screen with pictures the program's own window made in the same
environment (window_references). It needs nothing of the program but an X11
window with its caption, so it drives the Linux program on xcb and is meant to
take the Windows one under Wine unchanged.

Per run (one scale): the references are made, then two exams are taken, one
by mouse and one by keyboard alone, each in a fresh program: the title page,
the registration with names typed in Cyrillic, every question, the results
with the score and mark the answer key gives; in the mouse exam a double-click
on the title picture (it must not press the start button that its second click
falls on) and, with --time-limit, one page turned by the real time limit. The
footer's clock and date are checked afterwards against the window's rendering
of the times around each moment they were seen.

Exit code 0 when everything held, 1 when a check failed (the failure folder
holds the screen, the reference and the difference), 2 for wrong arguments."""

import argparse
import json
import os
import shlex
import signal
import subprocess
import sys
import time
from datetime import datetime, timedelta
from pathlib import Path

from PIL import Image, ImageChops

from x11_screen import Keyboard, Screen, Xdo

# A pixel differs when its brightness differs by more than this (of 255).
PIXEL_THRESHOLD = 48
# Differing pixels a region may have: a text cursor, blinking in an entry box,
# is drawn by the window at one moment and maybe not at another.
CURSOR_ALLOWANCE = 3 * 24
# Bounded waits, in seconds.
WINDOW_SECONDS = 90      # the first start of a Windows program in a fresh Wine prefix is slow
PAGE_SECONDS = 15
TIME_LIMIT_SLACK = 10    # past the time limit, for the page to turn and be seen
REFERENCES_SECONDS = 600
END_SECONDS = 10


class Failure(Exception):
    pass


def log(message):
    print(f"[{time.strftime('%H:%M:%S')}] {message}", flush=True)


class Eyes:
    """Compares regions of the program's client area on screen with the references."""

    def __init__(self, screen, refdir, regions, client_size, failures):
        self.screen, self.refdir, self.regions = screen, refdir, regions
        self.client_size, self.failures = client_size, failures
        self.origin = (0, 0)
        self._pictures = {}

    def _boxes(self, region, origin):
        """The region clipped to the client area and the screen: its box on the screen and in the reference."""
        x, y, w, h = self.regions[region]["rect"]
        ox, oy = origin
        left, top = max(x, -ox, 0), max(y, -oy, 0)
        right = min(x + w, self.client_size[0], self.screen.size[0] - ox)
        bottom = min(y + h, self.client_size[1], self.screen.size[1] - oy)
        return (ox + left, oy + top, ox + right, oy + bottom), (left - x, top - y, right - x, bottom - y)

    def reference(self, region):
        path = self.refdir / self.regions[region]["file"]
        if path not in self._pictures:
            self._pictures[path] = Image.open(path).convert("RGB")
        return self._pictures[path]

    def compare(self, region, origin=None, snapshot=None):
        """(differing pixels, allowed, the live crop, the reference crop); from a
        snapshot (picture, its left and top on screen) taken earlier if given."""
        screen_box, ref_box = self._boxes(region, origin or self.origin)
        if snapshot:
            picture, left, top = snapshot
            live = picture.crop((screen_box[0] - left, screen_box[1] - top,
                                 screen_box[2] - left, screen_box[3] - top))
        else:
            live = self.screen.grab(screen_box)
        ref = self.reference(region).crop(ref_box)
        histogram = ImageChops.difference(live, ref).convert("L").histogram()
        return sum(histogram[PIXEL_THRESHOLD + 1:]), CURSOR_ALLOWANCE, live, ref

    def matches(self, region):
        differing, allowed, _, _ = self.compare(region)
        return differing <= allowed

    def wait_for(self, region, seconds, hold_seconds=0.0):
        """Polls until the region is on screen; then, for hold_seconds, that it stays. Returns when it was seen."""
        deadline = time.monotonic() + seconds
        while not self.matches(region):
            if time.monotonic() > deadline:
                self.fail(region, f"not on screen after {seconds} s")
            time.sleep(0.05)
        seen = time.monotonic()
        while time.monotonic() < seen + hold_seconds:
            if not self.matches(region):
                self.fail(region, f"left the screen within {hold_seconds} s")
            time.sleep(0.05)
        return seen

    def fail(self, region, why, origin=None):
        self.failures.mkdir(parents=True, exist_ok=True)
        differing, allowed, live, ref = self.compare(region, origin)
        stem = self.failures / region
        live.save(f"{stem}-screen.png")
        ref.save(f"{stem}-reference.png")
        ImageChops.difference(live, ref).save(f"{stem}-difference.png")
        self.screen.grab().save(self.failures / "screen.png")
        raise Failure(f"{region}: {why} ({differing} pixels differ, {allowed} allowed; "
                      f"{stem}-*.png, {self.failures / 'screen.png'})")

    def find_client_area(self, window_origin, region, seconds):
        """Where the client area's top left stands on screen. It is the window's own origin for a
        frameless toolkit window; under Wine without a window manager the window is drawn with a
        frame of its own, so the region is looked for in the window's first pixels too."""
        deadline = time.monotonic() + seconds
        wx, wy = window_origin
        x, y, w, h = self.regions[region]["rect"]
        reach = 96  # a frame's border and caption bar, in screen pixels
        while True:
            if self.compare(region, window_origin)[0] <= CURSOR_ALLOWANCE:
                return window_origin
            area = self.screen.grab_padded((wx + x, wy + y, wx + x + w + reach, wy + y + h + reach))
            ref = self.reference(region)
            patch_box = (w // 2 - 32, h // 2 - 32, w // 2 + 32, h // 2 + 32)
            patch = ref.crop(patch_box)
            for dy in range(reach + 1):
                for dx in range(reach + 1):
                    box = (patch_box[0] + dx, patch_box[1] + dy, patch_box[2] + dx, patch_box[3] + dy)
                    if ImageChops.difference(area.crop(box), patch).getbbox() is None:
                        candidate = (wx + dx, wy + dy)
                        if self.compare(region, candidate)[0] <= CURSOR_ALLOWANCE:
                            return candidate
            if time.monotonic() > deadline:
                self.fail(region, f"no client area showing it near the window's origin {window_origin}",
                          window_origin)
            time.sleep(0.2)


class Program:
    """The program under test, started by its command; ended by its process id."""

    def __init__(self, command, env, logdir, name, pid_file):
        self.log_path = logdir / f"{name}.log"
        self.pid_file = pid_file
        with open(self.log_path, "wb") as out:
            self.process = subprocess.Popen(command, env=env, stdout=out, stderr=subprocess.STDOUT,
                                            stdin=subprocess.DEVNULL)
        if pid_file:
            pid_file.write_text(str(self.process.pid))

    def check_running(self):
        code = self.process.poll()
        if code is not None:
            raise Failure(f"the program ended by itself with exit code {code}; its output: {self.log_path}")

    def end(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(END_SECONDS)
            except subprocess.TimeoutExpired:
                log(f"program {self.process.pid} did not end on TERM; killing it")
                self.process.kill()
                self.process.wait(END_SECONDS)
        if self.pid_file:
            self.pid_file.unlink(missing_ok=True)


def run_checked(command, what, seconds):
    done = subprocess.run(command, capture_output=True, timeout=seconds)
    if done.returncode != 0:
        raise Failure(f"{what} ({shlex.join(command)}) ended with {done.returncode}: "
                      f"{done.stderr.decode(errors='replace')[-2000:]}")
    return done.stdout


def make_plans(bank, time_limit):
    """Two exams with a chosen set of wrong answers each, so that neither score is the full one."""
    questions = bank["questions"]

    def choices(wrong_every):
        # A wrong answer: the option after the keyed one.
        return [q["keyed"] % len(q["options"]) + 1 if q["number"] % wrong_every == 0 else q["keyed"]
                for q in questions]

    return [
        {"name": "mouse", "surname": "Иванова", "givenName": "Мария", "schoolClass": "9А",
         "choices": choices(4), "keyboard": False, "timeLimitQuestion": 2 if time_limit else 0},
        {"name": "keyboard", "surname": "Щукин", "givenName": "Пётр", "schoolClass": "11Б",
         "choices": choices(3), "keyboard": True, "timeLimitQuestion": 0},
    ]


def expected_result(bank, plan):
    score = sum(choice == q["keyed"] for choice, q in zip(plan["choices"], bank["questions"]))
    return str(score), str(bank["figures"]["markForScore"][score])


def make_references(command, workdir, name, plan):
    outdir = workdir / name
    outdir.mkdir(parents=True, exist_ok=True)
    plan_path = workdir / f"{name}-plan.json"
    plan_path.write_text(json.dumps(plan, ensure_ascii=False), encoding="utf-8")
    run_checked(command + [str(plan_path), str(outdir)], "the reference maker", REFERENCES_SECONDS)
    window = json.loads((outdir / "window.json").read_text(encoding="utf-8"))
    references = json.loads((outdir / "references.json").read_text(encoding="utf-8"))
    return outdir, window, references


class Exam:
    """One exam in a fresh program: the recorded steps replayed on the real window."""

    def __init__(self, eyes, xdo, keyboard, window, time_limit_ms):
        self.eyes, self.xdo, self.keyboard, self.window = eyes, xdo, keyboard, window
        self.time_limit = time_limit_ms / 1000
        self.footer_shots = []  # (first second it may show, last second, screen)

    def at(self, point):
        return self.eyes.origin[0] + point[0], self.eyes.origin[1] + point[1]

    def shoot_footer(self):
        """The client area from the clock's top down, and the moments around it."""
        (left, top), (width, height) = self.eyes.origin, self.eyes.client_size
        box = (left, top + self.window["controls"][self.window["names"]["clock"]]["deviceRect"][1],
               left + width, top + height)
        before = datetime.now()
        picture = self.eyes.screen.grab_padded(box)
        after = datetime.now()
        # The clock shows the time of its last tick, up to a period (and a
        # slow repaint) before.
        self.footer_shots.append((before - timedelta(seconds=2), after, (picture, box[0], box[1])))

    def take(self, name, steps, program):
        started = time.monotonic()
        wid = self.xdo.find_window(self.window["caption"], WINDOW_SECONDS)
        log(f"{name}: window {wid} after {time.monotonic() - started:.1f} s")
        self.xdo.focus(wid)
        self.eyes.origin = self.eyes.find_client_area(self.xdo.window_origin(wid), steps[0]["expect"],
                                                      PAGE_SECONDS)
        pending_keys, last_seen, time_limit_from = [], time.monotonic(), None
        for step in steps:
            if "key" in step:
                pending_keys.append(step["key"])
                continue
            if pending_keys:
                self.keyboard.keys(pending_keys)
                pending_keys = []
            if "expect" in step:
                region = step["expect"]
                seconds = PAGE_SECONDS
                if time_limit_from is not None:
                    seconds = self.time_limit + TIME_LIMIT_SLACK
                last_seen = self.eyes.wait_for(region, seconds, step.get("holdMs", 0) / 1000)
                if time_limit_from is not None:
                    self.check_time_limit(region, time_limit_from, last_seen)
                    time_limit_from = None
                if region in ("question10", f"{name}-results"):
                    self.shoot_footer()
            elif "click" in step:
                self.xdo.click(*self.at(step["at"]))
            elif "doubleClick" in step:
                self.xdo.click(*self.at(step["at"]), count=2)
            elif "type" in step:
                self.keyboard.type(step["type"])
            elif "timeLimit" in step:
                time_limit_from = last_seen
            program.check_running()
        log(f"{name}: {len(steps)} steps in {time.monotonic() - started:.1f} s")

    def check_time_limit(self, region, page_seen, turned_seen):
        # Seen a little after the page came, the turn is seen a little after it happened.
        waited = turned_seen - page_seen
        log(f"the time limit turned the page after {waited:.1f} s")
        if not self.time_limit - 3 <= waited <= self.time_limit + TIME_LIMIT_SLACK:
            raise Failure(f"{region} came {waited:.1f} s after the page before, not after the "
                          f"{self.time_limit:.0f} s time limit")


def check_footers(references_command, workdir, shots, eyes):
    """Each footer seen shows the clock at a second within its moment and today's date."""
    times = sorted({(start + timedelta(seconds=s)).replace(microsecond=0)
                    for start, end, _ in shots
                    for s in range(int((end - start).total_seconds()) + 2)})
    plan = {"exams": [], "clockTimes": [t.isoformat() for t in times]}
    outdir, _, references = make_references(references_command, workdir, "footer", plan)
    eyes.refdir, eyes.regions = outdir, references["regions"]
    shown = []
    for index, (start, end, shot) in enumerate(shots):
        candidates = [t for t in times if start.replace(microsecond=0) <= t <= end]
        matched = [t for t in candidates if eyes.compare(f"clock-{t:%H%M%S}", snapshot=shot)[0] == 0]
        saved = workdir / f"footer-{index}.png"
        if not matched:
            shot[0].save(saved)
            raise Failure(f"the clock shows none of {[f'{t:%H:%M:%S}' for t in candidates]} (screen: {saved})")
        if not any(eyes.compare(f"date-{t:%Y%m%d}", snapshot=shot)[0] == 0 for t in candidates):
            shot[0].save(saved)
            raise Failure(f"the date line does not show {start:%d.%m.%Y} (screen: {saved})")
        shown.append(matched[-1])
    if len(set(shown)) != len(shown):
        raise Failure(f"the clock stood still: {shown}")
    log(f"footer: the clock read {', '.join(f'{t:%H:%M:%S}' for t in shown)}, and today's date")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True, help="command that starts the program")
    parser.add_argument("--references", required=True, help="command of window_references")
    parser.add_argument("--bank-listing", required=True, help="command of bank_listing")
    parser.add_argument("--work", required=True, type=Path, help="an empty folder for this run")
    parser.add_argument("--time-limit", action="store_true", help="wait once for the real time limit")
    parser.add_argument("--pid-file", type=Path, help="where the running program's process id is kept")
    args = parser.parse_args()
    for option in ("program", "references", "bank_listing"):
        setattr(args, option, shlex.split(getattr(args, option)))

    display = os.environ.get("DISPLAY")
    if not display:
        print("exam_from_outside: DISPLAY is not set", file=sys.stderr)
        return 2
    started = time.monotonic()
    workdir = args.work
    workdir.mkdir(parents=True, exist_ok=True)
    failures = workdir / "failures"
    program = None
    try:
        bank = json.loads(run_checked(args.bank_listing, "the bank listing", 60))
        plans = make_plans(bank, args.time_limit)
        refdir, window, references = make_references(args.references, workdir, "references", {"exams": plans})
        log(f"references made in {time.monotonic() - started:.1f} s; device pixel ratio "
            f"{window['devicePixelRatio']}")
        screen = Screen(display)
        eyes = Eyes(screen, refdir, references["regions"], window["clientSize"][2:], failures)
        xdo = Xdo(display)
        keyboard = Keyboard(display)
        shots = []
        for plan in plans:
            result = references["exams"][plan["name"]]
            score, mark = expected_result(bank, plan)
            if (result["score"], result["mark"]) != (score, mark):
                raise Failure(f"{plan['name']}: the window's own rendering shows score {result['score']} "
                              f"and mark {result['mark']}, the key gives {score} and {mark}")
            program = Program(args.program, os.environ, workdir, plan["name"], args.pid_file)
            exam = Exam(eyes, xdo, keyboard, window, bank["figures"]["timeLimitMs"])
            exam.take(plan["name"], result["steps"], program)
            log(f"{plan['name']}: results show score {score} and mark {mark}")
            shots += exam.footer_shots
            program.end()
            program = None
        check_footers(args.references, workdir, shots, eyes)
    except (Failure, TimeoutError, RuntimeError, subprocess.TimeoutExpired) as error:
        print(f"exam_from_outside: FAILED: {error}", file=sys.stderr)
        return 1
    finally:
        if program:
            program.end()
    log(f"passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
