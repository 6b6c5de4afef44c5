#!/usr/bin/python3
"""What a blind pupil hears: the real program taken through a whole exam by
keyboard while the real screen reader (Orca) runs, its speech written to its
debug log. Run by run_orca_exam.sh, which provides the desktop.

usage: exam_with_orca.py drive PROGRAM PID_FILE QUESTIONS TIMELINE ORCA_LOG
       exam_with_orca.py check ORCA_LOG QUESTIONS TIMELINE

drive takes the exam with xdotool and records when each key went out and
what it did; after a page turns it gives Orca up to ANNOUNCE_SECONDS to
announce it (reading Orca's log as it is written) before the next key; the registration is typed through the edit boxes' AT-SPI text
interface (Cyrillic typed by xdotool reaches Orca as key releases without
text). check reads, once Orca has ended and written its log out, the
timestamped SPEECH OUTPUT lines and asserts:
- each question page was announced with its number and question after the
  key (or the time limit) that opened it and before the next key, within
  ANNOUNCE_SECONDS;
- the results were announced with the registration, the mark and the score;
- the time left was spoken after the status-bar command and never else;
- nothing was spoken while the pupil idled on a question, nor while the
  bar ran on to the time limit;
- Orca raised no exception.
QUESTIONS is the program's own list of what each question page announces
(bank_listing prints it with the rest of the bank)."""

import datetime
import os
import json
import re
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from desktop_client import BUTTONS, CAPTION, Failure, check, has, showing, take_exam, wait_for  # noqa: E402

FORWARD_BUTTONS = (BUTTONS["forward"], BUTTONS["finish"])
REGISTRATION = (("Фамилия", "Иванова"), ("Имя", "Мария"), ("Класс", "9Б"))
MARK = "Выша оценка"  # the results page's captions, as the screen shows them
SCORE = "Набранное количество баллов"
TIMED_OUT_QUESTION = 30  # left to the time limit; the idle and the status command happen on it
BACK_FROM_QUESTION = 2  # the back button is pressed once, here, before it is answered
ANNOUNCE_SECONDS = 2.0  # "within about a second", with room for a loaded machine
SETTLE_SECONDS = 0.3  # after an announcement, before the next key
IDLE_SECONDS = 5
STATUS_KEYS = ("Insert+KP_Enter", "Insert+KP_Enter")  # Orca's "read status bar": Orca+KP_Enter twice
TIME_LEFT = re.compile(r"Время на ответ: осталось (\d+) %")
MAX_TABS = 8


# The exam's figures, from the program's own listing (load_listing).
QUESTIONS = TIME_LIMIT_SECONDS = PROGRESS_STEP = None


def load_listing(path):
    """The questions as bank_listing printed them; sets the exam's figures from the same listing."""
    global QUESTIONS, TIME_LIMIT_SECONDS, PROGRESS_STEP
    with open(path, encoding="utf-8") as f:
        listed = json.load(f)
    figures = listed["figures"]
    TIME_LIMIT_SECONDS = figures["timeLimitMs"] / 1000
    PROGRESS_STEP = figures["progressStep"] * 1000 / figures["progressIntervalMs"]  # the bar's per cent a second
    questions = listed["questions"]
    QUESTIONS = len(questions)
    check([q["number"] for q in questions] == list(range(1, QUESTIONS + 1)),
          "the listing numbers its questions 1 to %d" % QUESTIONS)
    return questions


def now():
    """Seconds since midnight, on the clock Orca stamps its log with."""
    t = datetime.datetime.now()
    return t.hour * 3600 + t.minute * 60 + t.second + t.microsecond / 1e6


# --- drive ---------------------------------------------------------------

timeline = []


def record(kind, **details):
    timeline.append(dict(kind=kind, t=now(), **details))


def key(*keys, delay_ms=0):
    record("key", keys=list(keys))
    subprocess.run(["xdotool", "key", "--delay", str(delay_ms), *keys], check=True, timeout=10)


def find_frame():
    for app in pyatspi.Registry.getDesktop(0):
        for window in app or []:
            if window is not None and window.getRole() == pyatspi.ROLE_FRAME and window.name == CAPTION:
                return window
    return None


def focused(frame):
    """The control with the keyboard focus (Qt calls the tab on show focused too)."""
    return next((o for o in showing(frame) if has(o, pyatspi.STATE_FOCUSED) and has(o, pyatspi.STATE_FOCUSABLE)),
                None)


def tab_to(frame, wanted, what):
    """Presses Tab until the focused control is one that wanted accepts."""
    for _ in range(MAX_TABS + 1):
        current = wait_for(lambda: focused(frame) or "none", "a focus")
        if current != "none" and wanted(current):
            return current
        key("Tab")
        time.sleep(0.15)
    raise Failure("Tab never reached " + what)


def page_question(frame):
    """The number of the question on show, from its options' description."""
    for obj in showing(frame):
        if obj.getRole() == pyatspi.ROLE_RADIO_BUTTON:
            match = re.match(r"Вопрос (\d+):", obj.description)
            if match:
                return int(match.group(1))
    return 0


def radios(frame):
    return [o for o in showing(frame) if o.getRole() == pyatspi.ROLE_RADIO_BUTTON]


def option_number(radio):
    return int(radio.name.split(".", 1)[0])


def expect_question_on_show(frame, q):
    wait_for(lambda: page_question(frame) == q, "question %d on show" % q)


def register(frame):
    for caption, text in REGISTRATION:
        boxes = [o for o in showing(frame) if o.getRole() == pyatspi.ROLE_TEXT and o.name == caption]
        check(len(boxes) == 1, "one entry box named %r" % caption)
        boxes[0].queryEditableText().setTextContents(text)
        record("typed", box=caption, text=text)


def is_button(name):
    return lambda o: o.getRole() == pyatspi.ROLE_PUSH_BUTTON and o.name == name


def is_forward_button(obj):
    return obj.getRole() == pyatspi.ROLE_PUSH_BUTTON and obj.name in FORWARD_BUTTONS


def answer(frame, q, keyed):
    radio = tab_to(frame, lambda o: o.getRole() == pyatspi.ROLE_RADIO_BUTTON, "an option of question %d" % q)
    at = option_number(radio)
    if at == keyed:
        key("space")
    else:
        key(*(["Down"] * (keyed - at) if keyed > at else ["Up"] * (at - keyed)))
    wait_for(lambda: any(option_number(r) == keyed and has(r, pyatspi.STATE_CHECKED) for r in radios(frame)),
             "option %d of question %d chosen" % (keyed, q))
    tab_to(frame, is_forward_button, "the forward button of question %d" % q)


def leave_to_time_limit(frame, q, opened_at):
    """Idles on an option, asks for the time left, and lets the time limit turn the page."""
    tab_to(frame, lambda o: o.getRole() == pyatspi.ROLE_RADIO_BUTTON, "an option of question %d" % q)
    time.sleep(1.0)  # the option is spoken
    record("idle_from")
    time.sleep(IDLE_SECONDS)
    record("idle_to")
    key(*STATUS_KEYS, delay_ms=150)
    record("status_asked", elapsed=now() - opened_at)
    time.sleep(TIME_LIMIT_SECONDS - (now() - opened_at) + 0.5)
    record("time_limit")


def results_texts(frame):
    """The labels of the page on show (the page stack's), in screen order; not the footer's."""
    stacks = [o for o in showing(frame) if o.getRole() == pyatspi.ROLE_LAYERED_PANE]
    check(len(stacks) == 1, "one page stack")
    return [o.name for o in showing(stacks[0]) if o.getRole() == pyatspi.ROLE_LABEL and o.name.strip()]


class LogTail:
    """What Orca has said so far, read from its log as it grows."""

    def __init__(self, log_file):
        self.file = open(log_file, "rb")
        self.partial = b""
        self.said = []

    def read(self):
        lines = (self.partial + self.file.read()).split(b"\n")
        self.partial = lines.pop()
        self.said.extend(utterances(b"\n".join(lines).decode("utf-8", "replace")))
        return self.said


def wait_for_announcement(log, expected, since):
    """Until Orca has said expected after since, or ANNOUNCE_SECONDS have passed."""
    deadline = time.monotonic() + ANNOUNCE_SECONDS
    while time.monotonic() < deadline:
        if said_between(log.read(), since, float("inf"), lambda text: expected in text):
            break
        time.sleep(0.1)
    time.sleep(SETTLE_SECONDS)


def turn(log, frame, questions, q, by):
    """Enter on the focused button, which opens question q; waits for it to be announced."""
    opened_at = now()
    key("Return")
    record("opened", question=q, by=by)
    wait_for_announcement(log, questions[q - 1]["spokenQuestion"], opened_at)
    expect_question_on_show(frame, q)
    return opened_at


def go_back_and_forward(log, frame, questions, q):
    tab_to(frame, is_button(BUTTONS["back"]), "the back button of question %d" % q)
    turn(log, frame, questions, q - 1, "back button")
    tab_to(frame, is_forward_button, "the forward button of question %d" % (q - 1))
    return turn(log, frame, questions, q, "key")


class Pupil:
    """Takes the exam by keyboard, for take_exam; notes when each question opened."""

    def __init__(self, log, frame, questions):
        self.log, self.frame, self.questions = log, frame, questions
        self.opened_at = None

    def register(self):
        tab_to(self.frame, is_button(BUTTONS["open registration"]), "the title's button")
        key("Return")
        wait_for(lambda: (focused(self.frame) or self.frame).name == REGISTRATION[0][0],
                 "the cursor in the surname box")
        register(self.frame)
        tab_to(self.frame, is_button(BUTTONS["start"]), "the start button")
        self.opened_at = turn(self.log, self.frame, self.questions, 1, "key")

    def answer(self, q):
        if q == BACK_FROM_QUESTION:
            self.opened_at = go_back_and_forward(self.log, self.frame, self.questions, q)
        if q == TIMED_OUT_QUESTION:
            leave_to_time_limit(self.frame, q, self.opened_at)
            self.opened_at += TIME_LIMIT_SECONDS  # when the time limit turned the page
            record("opened", question=q + 1, by="time limit")
            wait_for_announcement(self.log, self.questions[q]["spokenQuestion"], self.opened_at)
            expect_question_on_show(self.frame, q + 1)
            return False
        answer(self.frame, q, self.questions[q - 1]["keyed"])  # leaves the focus on the forward button
        return True

    def move(self, move, q):
        if move == "forward":
            self.opened_at = turn(self.log, self.frame, self.questions, q + 1, "key")
            return
        tab_to(self.frame, is_button(BUTTONS[move]), "the button of %r on question %d" % (move, q))
        key("Return")
        record("finished")


def drive(program, pid_file, questions_file, timeline_file, log_file):
    questions = load_listing(questions_file)
    log = LogTail(log_file)
    # No QT_LINUX_ACCESSIBILITY_ALWAYS_ON: the running screen reader turns Qt's accessibility on.
    process = subprocess.Popen([program], env=dict(os.environ, QT_QPA_PLATFORM="xcb"),
                               stdin=subprocess.DEVNULL)
    with open(pid_file, "w") as f:
        f.write(str(process.pid))
    try:
        frame = wait_for(find_frame, "the window on the accessibility bus", 30)
        wait_for(lambda: has(frame, pyatspi.STATE_ACTIVE), "the window active")
        time.sleep(1.0)  # Orca presents the window
        take_exam(Pupil(log, frame, questions), QUESTIONS)
        time.sleep(ANNOUNCE_SECONDS)
        texts = wait_for(lambda: MARK in results_texts(frame) and results_texts(frame), "the results page")
        record("results_page", labels=texts)
        record("end")
    finally:
        with open(timeline_file, "w", encoding="utf-8") as f:
            json.dump(timeline, f, ensure_ascii=False)
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


# --- check ---------------------------------------------------------------

# "12:00:01.5 - SPEECH OUTPUT: 'what was said'" and the voice after the closing quote.
SPEECH = re.compile(r"^(\d\d):(\d\d):(\d\d(?:\.\d+)?) - SPEECH OUTPUT: '(.*)'(?: voice=\S+)? ?(?:\{.*\})?$")


def utterances(log_text):
    """(time, text) of every SPEECH OUTPUT line."""
    said = []
    for line in log_text.splitlines():
        match = SPEECH.match(line)
        if match:
            h, m, s, text = match.groups()
            said.append((int(h) * 3600 + int(m) * 60 + float(s), text))
    return said


def said_between(said, start, end, pattern=None):
    return [(t, text) for t, text in said if start <= t < end and (pattern is None or pattern(text))]


# Orca logs, and goes on without, each speech server it fails to start; the
# test gives it none (orca_line_buffered.py). Any other exception counts.
NO_SPEECH_SERVER = re.compile(r'\s*File "[^"]*/orca/speech\.py", line \d+, in init\b')


def exceptions(log_text):
    """The tracebacks in Orca's log but those of its speech servers' start."""
    return [block for block in log_text.split("Traceback (most recent call last):")[1:]
            if not NO_SPEECH_SERVER.match(block)]


def check_log(log_file, questions_file, timeline_file):
    with open(log_file, encoding="utf-8", errors="replace") as f:
        log_text = f.read()
    questions = load_listing(questions_file)
    with open(timeline_file, encoding="utf-8") as f:
        events = json.load(f)
    said = utterances(log_text)
    check(said, "Orca said nothing at all")
    failures = []

    def first(kind):
        found = [e for e in events if e["kind"] == kind]
        check(found, "the drive has no %s event" % kind)
        return found[0]

    keys = [e["t"] for e in events if e["kind"] == "key"]
    end = first("end")["t"]

    # Every question page, from the key or time limit that opened it to the next key.
    announced, latencies = [], []
    for opened in (e for e in events if e["kind"] == "opened"):
        q = opened["question"]
        expected = questions[q - 1]["spokenQuestion"]
        # The key that opened the page went out just before "opened" was recorded.
        start = max([t for t in keys if t <= opened["t"]] + [0])
        if opened["by"] == "time limit":
            start = first("status_asked")["t"] + 2
        following = [t for t in keys if t > opened["t"]] + [end]
        heard = said_between(said, start, following[0], lambda text: expected in text)
        if heard:
            announced.append(q)
            latencies.append(heard[0][0] - start if opened["by"] != "time limit" else 0)
        else:
            failures.append("question %d (opened by %s) was not announced: %r" % (q, opened["by"], expected))
    openings = [e for e in events if e["kind"] == "opened"]
    by = lambda how: ", ".join(str(e["question"]) for e in openings if e["by"] == how)
    print("question pages announced: %d/%d; page openings announced: %d/%d (%s by the time limit, %s by the back "
          "button, the rest by the start and forward buttons); slowest after its key %.2f s"
          % (len(set(announced)), QUESTIONS, len(announced), len(openings), by("time limit"), by("back button"),
             max(latencies, default=0)))
    slow = [round(x, 2) for x in latencies if x > ANNOUNCE_SECONDS]
    if slow:
        failures.append("announcements later than %.1f s: %s" % (ANNOUNCE_SECONDS, slow))

    # The results, with their captions and values as the page shows them.
    finished = first("finished")["t"]
    labels = first("results_page")["labels"]
    results = said_between(said, finished, end)
    spoken = " | ".join(text for _, text in results)
    print("results page said: %r" % spoken)
    wanted = [text.strip() for text in labels]
    missing = [text for text in wanted if text not in spoken]
    if missing:
        failures.append("the results were not spoken in full; missing %s" % missing)
    for caption in (MARK, SCORE):
        value = labels[labels.index(caption) + 1].strip() if caption in labels[:-1] else None
        if not value or not re.search(re.escape(caption) + r"\W+" + re.escape(value) + r"\b", spoken):
            failures.append("%r was not spoken with its value %r" % (caption, value))

    # Idle on an option: nothing.
    idle = said_between(said, first("idle_from")["t"], first("idle_to")["t"])
    print("spoken in %d s idle on question %d: %d utterances %s"
          % (IDLE_SECONDS, TIMED_OUT_QUESTION, len(idle), [text for _, text in idle]))
    if idle:
        failures.append("spoken while idle: %s" % idle)

    # The time left: on the command, and then only.
    asked = first("status_asked")
    status_key = max(t for t in keys if t <= asked["t"])
    answers = said_between(said, status_key, status_key + 3, lambda text: TIME_LEFT.search(text) is not None)
    print("status-bar command said: %s" % [text for _, text in said_between(said, status_key, status_key + 3)])
    if not answers:
        failures.append("the time left was not spoken on the status-bar command")
    else:
        left = int(TIME_LEFT.search(answers[0][1]).group(1))
        shown = 100 - min(100, int(asked["elapsed"] * PROGRESS_STEP))
        if abs(left - shown) > 2 * PROGRESS_STEP + 1:
            failures.append("the time left said %d %%, the bar showed about %d %%" % (left, shown))
    unasked = [u for u in said if TIME_LEFT.search(u[1]) and not status_key <= u[0] < status_key + 3]
    if unasked:
        failures.append("the time left was spoken unasked: %s" % unasked)

    # While the bar runs on to the time limit: nothing, no tick.
    opened_timed_out = [e for e in events if e["kind"] == "opened" and e["question"] == TIMED_OUT_QUESTION][0]
    quiet_from, quiet_to = status_key + 3, opened_timed_out["t"] + TIME_LIMIT_SECONDS - 1
    ticking = said_between(said, quiet_from, quiet_to)
    print("spoken in the %.0f s the bar ran on to the time limit: %d utterances" % (quiet_to - quiet_from, len(ticking)))
    if ticking:
        failures.append("spoken while the bar ran: %s" % ticking)

    tracebacks = len(exceptions(log_text))
    print("Orca tracebacks: %d" % tracebacks)
    if tracebacks:
        failures.append("Orca raised %d exceptions" % tracebacks)

    for failure in failures[:20]:
        print("FAIL: " + failure, file=sys.stderr)
    if len(failures) > 20:
        print("FAIL: ... and %d more" % (len(failures) - 20), file=sys.stderr)
    return 1 if failures else 0


def main(argv):
    try:
        if len(argv) == 7 and argv[1] == "drive":
            drive(*argv[2:])
            return 0
        if len(argv) == 5 and argv[1] == "check":
            return check_log(*argv[2:])
    except Failure as failure:
        print("FAIL: %s" % failure, file=sys.stderr)
        return 1
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
