#!/usr/bin/env bash
# Runs exam_over_atspi.py against PROGRAM on a private desktop: its own Xvfb,
# D-Bus session bus, AT-SPI bus and registry, as a screen reader's user has.
# BANK_LISTING prints the question bank (the answer key and the spoken texts).
# Every process started here is ended by its id when the script ends, however
# it ends; every wait is bounded.
#   run_atspi_exam.sh PROGRAM BANK_LISTING
set -euo pipefail

program=$(realpath "$1")
listing=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
pids=()  # in start order; ended in reverse

# A process that has ended but not been reaped yet counts as ended.
running() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [[ "$state" != Z ]]
}

end_processes() {
  local i pid
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    running "$pid" || continue
    kill -TERM "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do running "$pid" || continue 2; sleep 0.1; done
    echo "run_atspi_exam: process $pid did not end on TERM; killing it" >&2
    kill -KILL "$pid" 2>/dev/null || true
  done
}

cleanup() {
  local status=$?
  # The program, if the client was stopped before it could end it.
  [[ -s "$work/program.pid" ]] && pids+=("$(cat "$work/program.pid")")
  end_processes
  wait 2>/dev/null || true  # reap our own children
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# wait_until SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq $((seconds * 10))); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "run_atspi_exam: no $what after ${seconds} s" >&2
  return 1
}

has_owner() {  # has_owner BUS-ADDRESS NAME
  dbus-send --bus="$1" --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$2" | grep -q 'boolean true'
}

# The a11y bus socket goes under XDG_RUNTIME_DIR: keep it private too.
export XDG_RUNTIME_DIR=$work/run
mkdir -m 700 "$XDG_RUNTIME_DIR"

Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
dbus-daemon --session --nofork --print-address=6 6>"$work/bus" 2>"$work/dbus.log" &
pids+=($!)
wait_until 20 "X display" test -s "$work/display"
wait_until 20 "session bus" test -s "$work/bus"
export DISPLAY=:$(head -n1 "$work/display")
export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

/usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/launcher.log" &
launcher=$!
pids+=("$launcher")
wait_until 20 "AT-SPI bus launcher" has_owner "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus
a11y_bus=$(dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress |
  sed -n 's/^ *string "\(.*\)"$/\1/p')
# The bus that the launcher started for accessibility, ended before the launcher.
for pid in $(ps -o pid= --ppid "$launcher"); do pids+=("$pid"); done
/usr/libexec/at-spi2-registryd >"$work/registry.log" 2>&1 &
pids+=($!)
wait_until 20 "AT-SPI registry" has_owner "$a11y_bus" org.a11y.atspi.Registry

# In the background, so that a TERM sent to this script is acted on at once.
timeout --kill-after=5 200 /usr/bin/python3 "$here/exam_over_atspi.py" "$program" "$listing" "$work/program.pid" &
client=$!
pids+=("$client")
status=0
wait "$client" || status=$?
exit "$status"
