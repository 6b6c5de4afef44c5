#!/usr/bin/env bash
# Takes a whole exam by keyboard in the real program while the real screen
# reader (Orca) runs, on a private desktop: its own Xvfb, window manager,
# D-Bus session bus, AT-SPI bus and registry. Orca speaks into its debug log
# only (no speech server, see orca_line_buffered.py), and exam_with_orca.py
# checks from that log what a blind pupil heard. Every process started here is
# ended by its id when the script ends, however it ends; every wait is bounded.
#   run_orca_exam.sh PROGRAM BANK_LISTING
set -euo pipefail

program=$(realpath "$1")
listing=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()  # in start order; ended in reverse
runner=run_orca_exam
# shellcheck source=../private_desktop.sh
source "$here/../private_desktop.sh"

cleanup() {
  local status=$?
  # The program, if the driver was stopped before it could end it.
  [[ -s "$work/program.pid" ]] && pids+=("$(cat "$work/program.pid")")
  end_processes
  wait 2>/dev/null || true  # reap our own children
  if ((status != 0)) && [[ -s "$work/orca.log" ]]; then
    echo "run_orca_exam: what Orca said:" >&2
    grep -a "SPEECH OUTPUT" "$work/orca.log" | tail -n 40 >&2 || true
  fi
  # ORCA_EXAM_KEEP=DIR keeps the logs and what the drive recorded, to read afterwards.
  if [[ -n "${ORCA_EXAM_KEEP:-}" ]]; then
    mkdir -p "$ORCA_EXAM_KEEP" && cp "$work"/*.log "$work"/*.json "$work"/orca.out "$ORCA_EXAM_KEEP"/ 2>/dev/null || true
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'echo "run_orca_exam: stopped by a signal" >&2; exit 130' INT TERM

# Orca is ready once it listens for focus changes at the registry.
screen_reader_listening() {
  dbus-send --bus="$a11y_bus" --dest=org.a11y.atspi.Registry --print-reply /org/a11y/atspi/registry \
    org.a11y.atspi.Registry.GetRegisteredEvents | grep -qi 'StateChanged:Focused'
}

# Orca's preferences, the window manager's and the bus sockets stay private too.
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$work/orca-prefs"

start_private_desktop

# Orca presents only an active window, and only a window manager makes one
# active; started before the X server answers, it would find no display.
wait_until 20 "answer from the X server" xdotool getdisplaygeometry
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_until 20 "window manager" xdotool get_num_desktops

# No speech server, no braille display: what would be spoken goes to the log.
/usr/bin/python3 "$here/orca_line_buffered.py" -d braille -u "$work/orca-prefs" --debug-file "$work/orca.log" >"$work/orca.out" 2>&1 &
orca=$!
pids+=("$orca")
wait_until 30 "screen reader listening" screen_reader_listening

"$listing" >"$work/questions.json"

# In the background, so that a TERM sent to this script is acted on at once.
timeout --kill-after=5 480 /usr/bin/python3 "$here/exam_with_orca.py" drive "$program" "$work/program.pid" \
  "$work/questions.json" "$work/timeline.json" "$work/orca.log" &
driver=$!
pids+=("$driver")
status=0
wait "$driver" || { status=$?; echo "run_orca_exam: the drive ended with status $status" >&2; }

# What Orca said is checked once it has ended: nothing is said after the drive.
# (Orca 43 acts on TERM only when an event wakes it; its log is on disk already.)
end_process "$orca" 2
if ((status == 0)); then
  /usr/bin/python3 "$here/exam_with_orca.py" check "$work/orca.log" "$work/questions.json" "$work/timeline.json" ||
    status=$?
fi
# An exception Orca did not catch goes to its standard error, not to its log.
if grep -q Traceback "$work/orca.out"; then
  echo "run_orca_exam: Orca raised an exception:" >&2
  cat "$work/orca.out" >&2
  status=1
fi
exit "$status"
