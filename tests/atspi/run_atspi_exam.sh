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
runner=run_atspi_exam
# shellcheck source=../private_desktop.sh
source "$here/../private_desktop.sh"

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

export XDG_RUNTIME_DIR=$work/run
start_private_desktop

# In the background, so that a TERM sent to this script is acted on at once.
timeout --kill-after=5 200 /usr/bin/python3 "$here/exam_over_atspi.py" "$program" "$listing" "$work/program.pid" &
client=$!
pids+=("$client")
status=0
wait "$client" || status=$?
exit "$status"
