#!/usr/bin/python3
"""Takes whole exams in the real program through AT-SPI alone, as a blind
pupil's screen reader would: no mouse, no keys, only what the accessibility
bus offers. Run by run_atspi_exam.sh, which provides the X server, the session
bus and the AT-SPI registry.

usage: exam_over_atspi.py PROGRAM BANK_LISTING PID_FILE
BANK_LISTING is the program that prints the question bank as JSON (the answer
key and what each option and question says to a screen reader); PID_FILE
receives the id of the program while it runs, so that the launcher can end it
even if this script is killed."""

import json
import math
import os
import re
import struct
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from desktop_client import (  # noqa: E402
    BUTTONS, CAPTION, Failure, check, forward_move, has, showing, take_exam, wait_for)

RUNS = (
    # (what is chosen, surname, given name, class, mark); the score follows from the key
    ("keyed", "Иванова", "Мария", "9Б", "5"),
    ("option 1", "Пётр-Ёлкин", "Фёдор", "11 А", "2"),
)
# Options whose visible text is a file name: they keep their Latin text.
LATIN_OPTION_QUESTIONS = {25}
FILE_NAME = re.compile(r"^[1-5]\. [A-Za-z0-9\\.;_]+$")
WITH_BASE = re.compile(r"^[1-5]\. [0-9A-F]+ \(основание \d+\)$")
CYRILLIC = re.compile(r"[А-Яа-яЁё]")
QUESTION_HEADING = re.compile(r"^Вопрос (\d+):$")
MARK = "Выша оценка"  # the results page's captions, as the screen shows them
SCORE = "Набранное количество баллов"
QUIET_EVENTS = (
    "object:property-change:accessible-name",
    "object:property-change:accessible-value",
    "object:text-changed",
    "object:value-changed",
)
IDLE_SECONDS = 5


class Figures:
    actions = 0
    names = 0
    idle_events = None
    bar_value = None


figures = Figures()
heard = []
bank = []  # the questions as bank_listing prints them, question q at bank[q - 1]
exam_figures = {}  # the exam's timing figures, as bank_listing prints them


def load_bank(listing):
    printed = subprocess.run([listing], stdout=subprocess.PIPE, check=True, timeout=30).stdout
    listed = json.loads(printed)
    questions = listed["questions"]
    exam_figures.update(listed["figures"])
    check([q["number"] for q in questions] == list(range(1, len(questions) + 1)),
          "the bank listing numbers its questions %r" % [q["number"] for q in questions])
    bank.extend(questions)


def chosen_option(choice, question):
    return bank[question - 1]["keyed"] if choice == "keyed" else 1


def score_of(choice):
    return sum(chosen_option(choice, q["number"]) == q["keyed"] for q in bank)


def with_bases(question):
    return any(option["subscript"] for option in bank[question - 1]["options"])


def pump(seconds):
    """Runs the event loop, so that queued AT-SPI events reach the listener."""
    GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
    pyatspi.Registry.start(gil=False)


def on_event(event):
    heard.append((event.type, event.source.name if event.source else "", event.detail1))


def of_role(objects, role):
    return [o for o in objects if o.getRole() == role]


def named(objects, role, name):
    matches = [o for o in of_role(objects, role) if o.name == name]
    check(len(matches) == 1, "one showing %s named %r, found %d" % (role, name, len(matches)))
    return matches[0]


def do_action(obj, name):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(name in names, "%r offers %r, not %r" % (obj.name, names, name))
    check(action.doAction(names.index(name)), "action %r on %r refused" % (name, obj.name))
    figures.actions += 1


def top(obj):
    return obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS).y


def question_on_show(frame):
    objects = showing(frame)
    for label in of_role(objects, pyatspi.ROLE_LABEL):
        if match := QUESTION_HEADING.match(label.name):
            return int(match.group(1)), objects
    return None


def elapsed_position(ticks):
    """The position after so many ticks, summed in 32-bit floats as the engine does."""
    elapsed = 0.0
    for _ in range(ticks):
        elapsed = struct.unpack("f", struct.pack("f", elapsed + exam_figures["progressStep"]))[0]
    return math.trunc(elapsed)


# ---- checks of one page ---------------------------------------------------------

def check_names_russian(objects, question):
    for role in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY):
        for obj in of_role(objects, role):
            name = obj.name
            latin_option = role == pyatspi.ROLE_RADIO_BUTTON and question in LATIN_OPTION_QUESTIONS
            check(CYRILLIC.search(name) or (latin_option and FILE_NAME.match(name)),
                  "question %s: %s named %r, not in Russian" % (question, obj.getRoleName(), name))
            figures.names += 1


def check_radios(objects, question):
    """Read in tree order, the options come as the screen shows them from the
    top, numbered 1, 2, ..., each named by its whole wording and described by
    the question, as the bank has them. Returns them in that order."""
    radios = of_role(objects, pyatspi.ROLE_RADIO_BUTTON)
    names = [r.name for r in radios]
    listed = bank[question - 1]
    check(names == [option["spoken"] for option in listed["options"]],
          "question %d: the options read %r, the bank has %r" % (question, names, listed["options"]))
    for radio in radios:
        check(radio.description == listed["spokenQuestion"], "question %d: option %r is described as %r, not %r"
              % (question, radio.name, radio.description, listed["spokenQuestion"]))
    tops = [top(r) for r in radios]
    check(tops == sorted(tops) and len(set(tops)) == len(tops),
          "question %d: options in the tree %r stand at %r on the screen" % (question, names, tops))
    for number, name in enumerate(names, 1):
        check(name.startswith("%d. " % number), "question %d: option %d from the top is %r" % (question, number, name))
        if with_bases(question):
            check(WITH_BASE.match(name), "question %d: %r does not say its number's base" % (question, name))
    return radios


def check_window(frame):
    check(frame.getRole() == pyatspi.ROLE_FRAME, "the window is a %s, not a frame" % frame.getRoleName())
    check(frame.name == CAPTION, "the window is named %r" % frame.name)
    figures.names += 1
    tab_lists = [o for o in frame_tree(frame) if o.getRole() == pyatspi.ROLE_PAGE_TAB_LIST]
    check(len(tab_lists) == 1, "one tab strip, found %d" % len(tab_lists))
    # Qt's own scroll buttons: shown only when the tabs outgrow the strip, but
    # there for a screen reader. Their names come from Qt's Russian translation.
    for button in of_role(list(tab_lists[0]), pyatspi.ROLE_PUSH_BUTTON):
        check(CYRILLIC.search(button.name),
              "the tab strip's button is named %r, not in Russian: Qt's own translation not loaded" % button.name)
        figures.names += 1


def frame_tree(frame):
    """The window's own controls outside the pages: the frame's first two levels."""
    found = []
    for child in frame:
        found.append(child)
        found.extend(c for c in child)
    return found


# ---- the idle page and the progress bar ------------------------------------------

def check_idle_page_is_silent(frame, started, seen):
    pump(1)  # what the page change raised
    heard.clear()
    pump(IDLE_SECONDS)
    figures.idle_events = len(heard)
    check(not heard, "an idle question page raised %r" % heard[:10])

    _, objects = question_on_show(frame)
    bars = of_role(objects, pyatspi.ROLE_PROGRESS_BAR)
    check(len(bars) == 1, "one showing progress bar, found %d" % len(bars))
    check(CYRILLIC.search(bars[0].name), "the progress bar is named %r" % bars[0].name)
    value = bars[0].queryValue()
    asked = time.monotonic()
    position = int(value.currentValue)
    answered = time.monotonic()
    check((value.minimumValue, value.maximumValue) == (0, 100),
          "the bar runs from %s to %s" % (value.minimumValue, value.maximumValue))
    # The progress timer started between the press and the page showing, and
    # ticks about once a second; allow a tick either way for a busy machine.
    fewest = max(0, math.floor((asked - seen) * 0.94) - 1)
    most = math.floor((answered - started) * 1.06) + 1
    possible = sorted({elapsed_position(t) for t in range(fewest, most + 1)})
    check(position in possible, "the bar reads %d after %.1f to %.1f s; the engine sets one of %r"
          % (position, asked - seen, answered - started, possible))
    figures.bar_value = (position, round(asked - seen, 1), possible)


# ---- one exam ----------------------------------------------------------------------

def find_application(pid):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        return None
    return wait_for(probe, "the program on the accessibility bus", 20)


def press_and_wait(button, what, probe):
    do_action(button, "Press")
    return wait_for(probe, what)


def register(frame, surname, given_name, school_class, first):
    objects = showing(frame)
    title_button = named(objects, pyatspi.ROLE_PUSH_BUTTON, BUTTONS["open registration"])
    if first:
        check_names_russian(objects, "title page")
    press_and_wait(title_button, "the registration page",
                   lambda: len([o for o in showing(frame) if "EditableText" in o.get_interfaces()]) == 3)
    objects = showing(frame)
    if first:
        check_names_russian(objects, "registration page")
    heard.clear()
    for name, text in (("Фамилия", surname), ("Имя", given_name), ("Класс", school_class)):
        box = [o for o in objects if o.name == name and "EditableText" in o.get_interfaces()]
        check(len(box) == 1, "one entry box named %r" % name)
        check(box[0].queryEditableText().insertText(0, text, len(text)), "the box %r took no text" % name)
        figures.actions += 1
        typed = box[0].queryText()
        check(typed.getText(0, -1) == text, "the box %r holds %r" % (name, typed.getText(0, -1)))
    pump(1)
    # The listener hears text changes: its silence on the question page means something.
    check(any(t.startswith("object:text-changed") for t, _, _ in heard), "no text change heard while typing")
    start_button = named(objects, pyatspi.ROLE_PUSH_BUTTON, BUTTONS["start"])
    started = time.monotonic()
    question, _ = press_and_wait(start_button, "question 1", lambda: question_on_show(frame))
    check(question == 1, "the exam starts on question %d" % question)
    return started, time.monotonic()


def answer(frame, question, option, first, started, seen):
    shown, objects = wait_for(lambda: question_on_show(frame), "question %d" % question)
    check(shown == question, "question %d on show instead of %d" % (shown, question))
    tab = of_role(objects, pyatspi.ROLE_PAGE_TAB)
    check([t.name for t in tab] == ["%d/%d" % (question, len(bank))], "the tab reads %r" % [t.name for t in tab])
    if first:
        check_names_russian(objects, question)
    radios = check_radios(objects, question)
    forward_name = BUTTONS[forward_move(question, len(bank))]
    forward = named(objects, pyatspi.ROLE_PUSH_BUTTON, forward_name)
    check(not has(forward, pyatspi.STATE_ENABLED), "question %d: %r usable before any choice" % (question, forward_name))
    if first and question == 1:
        check_idle_page_is_silent(frame, started, seen)

    radio = radios[option - 1]
    do_action(radio, "Toggle")
    wait_for(lambda: has(radio, pyatspi.STATE_CHECKED), "question %d: option %d checked" % (question, option))
    wait_for(lambda: has(forward, pyatspi.STATE_ENABLED), "question %d: %r usable" % (question, forward_name))


def press_move(frame, move, question):
    """Presses the button of the move on question's page; after "forward", waits for the next question."""
    do_action(named(showing(frame), pyatspi.ROLE_PUSH_BUTTON, BUTTONS[move]), "Press")
    if move == "forward":
        wait_for(lambda: (question_on_show(frame) or (0,))[0] == question + 1, "question %d" % (question + 1))


class Pupil:
    """Takes the exam by AT-SPI actions, for take_exam."""

    def __init__(self, frame, choice, registration, first):
        self.frame, self.choice, self.registration, self.first = frame, choice, registration, first
        self.started = self.seen = None

    def register(self):
        self.started, self.seen = register(self.frame, *self.registration, self.first)

    def answer(self, question):
        answer(self.frame, question, chosen_option(self.choice, question), self.first, self.started, self.seen)
        return True

    def move(self, move, question):
        press_move(self.frame, move, question)


def value_beside(objects, caption):
    """The label that stands right of a caption on its row, as the eye reads it."""
    labels = of_role(objects, pyatspi.ROLE_LABEL)
    key = [label for label in labels if label.name == caption]
    check(len(key) == 1, "one showing label %r" % caption)
    box = key[0].queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    right = []
    for label in labels:
        other = label.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        same_row = other.y < box.y + box.height and box.y < other.y + other.height
        if same_row and other.x >= box.x + box.width:
            right.append((other.x, label.name))
    check(right, "nothing stands right of %r" % caption)
    return min(right)[1]


def results_on_show(frame):
    objects = showing(frame)
    return objects if any(label.name == MARK for label in of_role(objects, pyatspi.ROLE_LABEL)) else None


def read_results(frame):
    objects = wait_for(lambda: results_on_show(frame), "the results page")
    tab = of_role(objects, pyatspi.ROLE_PAGE_TAB)
    check([t.name for t in tab] == ["ВАШИ РЕЗУЛЬТАТЫ"], "the results tab reads %r" % [t.name for t in tab])
    return {caption: value_beside(objects, caption) for caption in ("Фамилия", "Имя", "Класс", MARK, SCORE)}


def one_run(program, pid_file, run, first):
    choice, surname, given_name, school_class, mark = run
    score = str(score_of(choice))
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    process = subprocess.Popen([program], env=env, stdin=subprocess.DEVNULL)
    with open(pid_file, "w") as f:
        f.write(str(process.pid))
    try:
        app = find_application(process.pid)
        frame = app[0]
        check_window(frame)
        take_exam(Pupil(frame, choice, (surname, given_name, school_class), first), len(bank))
        results = read_results(frame)
        expected = {"Фамилия": surname, "Имя": given_name, "Класс": school_class, MARK: mark, SCORE: score}
        check(results == expected, "%s: the results page reads %r, not %r" % (choice, results, expected))
        print("%s: mark %s, score %s, %s %s %s read back" % (choice, mark, score, surname, given_name, school_class))
    finally:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(5)
        os.remove(pid_file)


def main():
    program, listing, pid_file = sys.argv[1], sys.argv[2], sys.argv[3]
    for event in QUIET_EVENTS:
        pyatspi.Registry.registerEventListener(on_event, event)
    try:
        load_bank(listing)
        for index, run in enumerate(RUNS):
            one_run(program, pid_file, run, index == 0)
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    print("actions %d, names checked %d, events in %d idle seconds %d, progress bar read %r"
          % (figures.actions, figures.names, IDLE_SECONDS, figures.idle_events, figures.bar_value))
    return 0


if __name__ == "__main__":
    sys.exit(main())
