#!/usr/bin/env bash
# Runs exam_from_outside.py on a private Xvfb at each scale: the real program
# taken through a mouse exam and a keyboard exam, seen only as an X11 window.
# The commands are arguments, so the same runner drives the Linux program on
# xcb and the Windows program under Wine:
#
#   run_outside_exam.sh --program CMD --references CMD --bank-listing CMD
#                       [--scales "1 1.5"] [--scale-hook CMD] [--time-limit-scale S]
#                       [--on-exit CMD] [--work DIR] [--screen 2048x1536]
#
#   --program       starts the program (e.g. "wine build/windows/informatics-exam.exe")
#   --references    window_references of the same build and platform; the driver adds PLAN OUTPUT_DIR
#   --bank-listing  prints the question bank (any build: the key is the same)
#   --scales        the scales to run at, in turn
#   --scale-hook    run as "CMD SCALE" before each scale; each NAME=VALUE line it
#                   prints is set for that scale's programs. Without it, the Qt
#                   programs get QT_SCALE_FACTOR=SCALE. (Under Wine: set LogPixels.)
#   --time-limit-scale  the one scale whose mouse exam waits for the real time
#                   limit (default: the first); "none" for no wait at all
#   --on-exit       run when the runner ends, however it ends (e.g. "wineserver -k")
#   --work          keeps the run's files there (screens of a failure in
#                   <scale>/failures); without it, a temporary folder kept only
#                   when a check fails
#
# The caller's environment reaches the programs (QT_QPA_PLATFORM=xcb for the
# Linux program; WINEPREFIX and the like for Wine), with DISPLAY set to the
# private Xvfb, whose keyboard the driver makes a Russian one (us,ru, the
# Cyrillic group locked) before any program starts. Every process started here is ended by its id when the script
# ends, however it ends; every wait is bounded.
# Exit code: 0 when every scale passed, 1 when a check failed, 2 for wrong
# arguments, 130 when interrupted.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
program='' references='' listing='' scales='1 1.5' scale_hook='' on_exit='' work='' screen=2048x1536
time_limit_scale=''
while (($#)); do
  case $1 in
    --program) program=$2 ;;
    --references) references=$2 ;;
    --bank-listing) listing=$2 ;;
    --scales) scales=$2 ;;
    --scale-hook) scale_hook=$2 ;;
    --time-limit-scale) time_limit_scale=$2 ;;
    --on-exit) on_exit=$2 ;;
    --work) work=$2 ;;
    --screen) screen=$2 ;;
    *) echo "run_outside_exam: unknown argument $1" >&2; exit 2 ;;
  esac
  shift 2 || { echo "run_outside_exam: $1 needs a value" >&2; exit 2; }
done
if [[ -z $program || -z $references || -z $listing ]]; then
  echo "run_outside_exam: --program, --references and --bank-listing are needed" >&2
  exit 2
fi
read -r -a scale_list <<<"$scales"
time_limit_scale=${time_limit_scale:-${scale_list[0]}}

keep_work=yes
if [[ -z $work ]]; then
  work=$(mktemp -d)
  keep_work=no
fi
mkdir -p "$work"
pids=()  # in start order; ended in reverse
runner=run_outside_exam
# shellcheck source=../private_desktop.sh
source "$here/../private_desktop.sh"

cleanup() {
  local status=$? pid_file
  # The program, if the driver was stopped before it could end it.
  for pid_file in "$work"/*/program.pid; do
    [[ -s $pid_file ]] && pids+=("$(cat "$pid_file")")
  done
  end_processes
  wait 2>/dev/null || true  # reap our own children
  if [[ -n $on_exit ]]; then
    timeout --kill-after=5 60 bash -c "$on_exit" || echo "$runner: '$on_exit' failed" >&2
  fi
  if [[ $keep_work == no && $status == 0 ]]; then
    rm -rf "$work"
  elif [[ $status != 0 ]]; then
    echo "$runner: the run's files are in $work" >&2
  fi
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

Xvfb -displayfd 5 -screen 0 "${screen}x24" -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_until 20 "X display" test -s "$work/display"
export DISPLAY=:$(head -n1 "$work/display")
wait_until 20 "answer from the X display" xdotool getdisplaygeometry

for scale in "${scale_list[@]}"; do
  echo "$runner: scale $scale"
  rm -rf "${work:?}/$scale"
  scale_env=("QT_SCALE_FACTOR=$scale")
  if [[ -n $scale_hook ]]; then
    hook_output=$(timeout --kill-after=5 120 bash -c "$scale_hook $scale") ||
      { echo "$runner: '$scale_hook $scale' failed" >&2; exit 1; }
    scale_env=()
    [[ -z $hook_output ]] || mapfile -t scale_env <<<"$hook_output"
  fi
  options=()
  [[ $scale == "$time_limit_scale" ]] && options+=(--time-limit)
  started=$SECONDS
  # In the background, so that a TERM sent to this script is acted on at once.
  env "${scale_env[@]}" timeout --kill-after=10 1200 /usr/bin/python3 "$here/exam_from_outside.py" \
    --program "$program" --references "$references" --bank-listing "$listing" \
    --work "$work/$scale" --pid-file "$work/$scale/program.pid" "${options[@]}" &
  driver=$!
  pids+=("$driver")
  status=0
  wait "$driver" || status=$?
  unset 'pids[-1]'
  if ((status != 0)); then
    echo "$runner: scale $scale failed (exit code $status)" >&2
    exit 1
  fi
  echo "$runner: scale $scale passed in $((SECONDS - started)) s"
done
