"""What the Python clients of the desktop tests (tests/atspi, tests/orca) share:
waiting on the accessibility tree, walking what shows, failing with a message,
and a whole exam told as register, answer, finish. Each client puts this folder
on its path and imports it."""

import time

import pyatspi
from gi.repository import GLib

CAPTION = "Экзамен по информатике"  # the window's caption, by which the frame is found
WAIT_SECONDS = 10

# The buttons of the pupil's moves, as the screen and the accessibility tree name them.
BUTTONS = {
    "open registration": "Приступить к выполнению",  # the title page's
    "start": "Приступить к выполнению",  # the registration page's
    "forward": "Следующий",
    "back": "Предыдущий",
    "finish": "Вывести результат",  # the last question's forward button
}
# The moves from the last question, answered, to the results page (support/page_graph.h).
WAY_TO_RESULTS = ("finish",)


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_for(probe, what, seconds=WAIT_SECONDS):
    """Polls probe until it returns something true; fails after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            result = probe()
        except GLib.Error:
            result = None  # an object went away under us; ask again
        if result:
            return result
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.05)


def has(obj, state):
    return obj.getState().contains(state)


def showing(root):
    """The showing objects under root in tree order; hidden subtrees are skipped."""
    found = []
    for child in root:
        if child is not None and has(child, pyatspi.STATE_SHOWING):
            found.append(child)
            found.extend(showing(child))
    return found


def forward_move(question, questions):
    """The move of a question's forward button: to the next question, or on the last one to the results."""
    return WAY_TO_RESULTS[0] if question == questions else "forward"


def take_exam(pupil, questions):
    """A whole exam as the program's page graph has it, each step made by the pupil:
    pupil.register() from the title page to question 1, pupil.answer(q) on each
    question (it returns False when it left the page to the time limit instead of
    answering), pupil.move(name, q) for each move on question q's page."""
    pupil.register()
    for q in range(1, questions + 1):
        if pupil.answer(q) and q < questions:
            pupil.move("forward", q)
    for move in WAY_TO_RESULTS:
        pupil.move(move, questions)
