# Sourced by the runners of the desktop tests (tests/atspi, tests/orca): a
# private desktop as a screen reader's user has one, with its own Xvfb, D-Bus
# session bus, AT-SPI bus and registry. Every process started here goes into
# the caller's array `pids` (in start order; end_processes ends them in
# reverse); every wait is bounded. The caller sets `work` (a private folder),
# `runner` (its name, for messages) and XDG_RUNTIME_DIR before
# start_private_desktop, and ends what it started with end_processes.

# A process that has ended but not been reaped yet counts as ended.
running() {
  local state
  state=$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null) || return 1
  [[ "$state" != Z ]]
}

# end_process PID SECONDS: TERM, then KILL if it is still there after SECONDS.
end_process() {
  local pid=$1 seconds=$2
  running "$pid" || return 0
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq $((seconds * 10))); do running "$pid" || return 0; sleep 0.1; done
  echo "$runner: process $pid did not end on TERM; killing it" >&2
  kill -KILL "$pid" 2>/dev/null || true
}

end_processes() {
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do end_process "${pids[i]}" 5; done
}

# wait_until SECONDS WHAT COMMAND...: polls COMMAND until it succeeds.
wait_until() {
  local seconds=$1 what=$2
  shift 2
  for _ in $(seq $((seconds * 10))); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "$runner: no $what after ${seconds} s" >&2
  return 1
}

has_owner() {  # has_owner BUS-ADDRESS NAME
  dbus-send --bus="$1" --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner "string:$2" | grep -q 'boolean true'
}

# What the desktop's daemons said, shown when one of them does not come up.
desktop_failed() {
  local log
  for log in xvfb dbus launcher registry; do
    [[ -s "$work/$log.log" ]] && { echo "$runner: $log.log:" >&2; tail -n 20 "$work/$log.log" >&2; }
  done
  return 1
}

# Exports DISPLAY and DBUS_SESSION_BUS_ADDRESS, and sets a11y_bus, the
# address of the AT-SPI bus.
start_private_desktop() {
  mkdir -m 700 "$XDG_RUNTIME_DIR"  # the a11y bus socket goes there: keep it private too
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  dbus-daemon --session --nofork --print-address=6 6>"$work/bus" 2>"$work/dbus.log" &
  pids+=($!)
  wait_until 20 "X display" test -s "$work/display" || desktop_failed
  wait_until 20 "session bus" test -s "$work/bus" || desktop_failed
  export DISPLAY=:$(head -n1 "$work/display")
  export DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$work/bus")

  local launcher pid
  /usr/libexec/at-spi-bus-launcher --launch-immediately 2>"$work/launcher.log" &
  launcher=$!
  pids+=("$launcher")
  wait_until 20 "AT-SPI bus launcher" has_owner "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus || desktop_failed
  a11y_bus=$(dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress |
    sed -n 's/^ *string "\(.*\)"$/\1/p')
  # The bus that the launcher started for accessibility, ended before the launcher.
  for pid in $(ps -o pid= --ppid "$launcher"); do pids+=("$pid"); done
  /usr/libexec/at-spi2-registryd >"$work/registry.log" 2>&1 &
  pids+=($!)
  wait_until 20 "AT-SPI registry" has_owner "$a11y_bus" org.a11y.atspi.Registry || desktop_failed
}
