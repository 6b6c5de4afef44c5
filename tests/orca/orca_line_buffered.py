#!/usr/bin/python3
"""Runs Orca (/usr/bin/orca, with the arguments given) with its --debug-file
written line by line, and with speech on but no speech server.

Orca opens that file with Python's default block buffering, so its last few
utterances stay in memory until it exits, and Orca 43 acts on TERM only when
an event wakes it; line by line, every utterance is on disk when it is spoken
and Orca can be ended at any time.

Speech stays on (no -d speech): Orca 48 drops every message, the spoken
notifications among them, when speech is off, where Orca 43 still logged
them. Without the speech-dispatcher client Orca finds no speech server, starts
none, and writes what it would say to its log only."""

import builtins
import runpy
import sys

ORCA = "/usr/bin/orca"

log = sys.argv[sys.argv.index("--debug-file") + 1]
real_open = builtins.open


def open_log_line_by_line(file, mode="r", *args, **kwargs):
    if file == log and "w" in mode and not args and "buffering" not in kwargs:
        kwargs["buffering"] = 1
    return real_open(file, mode, *args, **kwargs)


builtins.open = open_log_line_by_line
sys.modules["speechd"] = None  # import speechd fails: no speech server
sys.argv[0] = ORCA
runpy.run_path(ORCA, run_name="__main__")
