"""What the Python clients of the desktop tests (tests/atspi, tests/orca) share:
waiting on the accessibility tree, walking what shows, and failing with a
message. Each client puts this folder on its path and imports it."""

import time

import pyatspi
from gi.repository import GLib

CAPTION = "Экзамен по информатике"  # the window's caption, by which the frame is found
WAIT_SECONDS = 10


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
