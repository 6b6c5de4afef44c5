# Sourced by the Wine tests: a private X display and a Wine prefix of their
# own. The caller sets `work` (a private folder for logs), `runner` (its name,
# for messages) and `pids` (an array; start_private_xvfb adds Xvfb to it),
# then calls
#   start_private_xvfb [WIDTHxHEIGHTxDEPTH]   exports DISPLAY
#   use_wine_prefix PREFIX DPI                exports the Wine environment; makes
#                                             the prefix once (kept for later
#                                             runs), sets its dots per inch
# and, in its exit trap, end_wine (every process of that prefix) before
# end_processes (what is in `pids`, latest first). Every wait is bounded.
# `step WHAT` prints how long the step just finished took.
. "$(dirname "${BASH_SOURCE[0]}")/../private_desktop.sh"

# seconds_since FROM [TO]: the seconds from FROM to TO (default now), as "  12.3 s".
seconds_since() { awk -v from="$1" -v now="${2:-$(date +%s.%N)}" 'BEGIN { printf "%6.1f s", now - from }'; }
step_started=$(date +%s.%N)
step() {
  echo "$runner: $(seconds_since "$step_started")  $1"
  step_started=$(date +%s.%N)
}

# ended PID: the process is gone (for wait_until).
ended() { ! running "$1"; }

start_private_xvfb() {
  Xvfb -displayfd 5 -screen 0 "${1:-1280x1024x24}" -nolisten tcp 5>"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  wait_until 20 "X display" test -s "$work/display"
  export DISPLAY=:$(head -n1 "$work/display")
}

# The prefix counts as made once wineboot has finished in it: one that a run
# left half made is made again.
use_wine_prefix() {
  local prefix=$1 dpi=$2
  [[ "$prefix" == /*/* ]] || { echo "$runner: the Wine prefix '$prefix' is not a full path" >&2; return 1; }
  export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
  # No Mono or Gecko installers, and no menu entries or icons written into
  # the host's home for the shortcuts that programs make in the prefix.
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  # A Windows Qt would look for the plugin that a Linux harness names.
  unset QT_QPA_PLATFORM
  if [[ ! -f "$prefix/.made" ]]; then
    rm -rf "$prefix"
    mkdir -p "$prefix"
    timeout --foreground 300 wineboot -i >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; return 1; }
    # Debian's Wine says Windows 7 by default; the program is for Windows 10
    # and later, and its installer checks.
    timeout --foreground 60 wine winecfg /v win10 >>"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; return 1; }
    # Windows has Times New Roman, the window's face; a fresh prefix has not.
    # Liberation Serif, its metric twin among the host's fonts, stands in
    # under that name, as fontconfig makes it stand in on Debian.
    timeout --foreground 60 wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Times New Roman' \
      /t REG_SZ /d 'Liberation Serif' /f >>"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; return 1; }
    # With no window manager on the private display, Wine waits 2 s for one
    # each time it hides a window it leaves to the manager: Wine manages its
    # windows itself, as Windows does.
    timeout --foreground 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed \
      /t REG_SZ /d N /f >>"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log" >&2; return 1; }
    timeout --foreground 60 wineserver -w
    touch "$prefix/.made"
  fi
  if [[ "$(cat "$prefix/.dpi" 2>/dev/null)" != "$dpi" ]]; then
    timeout --foreground 60 wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
    timeout --foreground 60 wineserver -w
    echo "$dpi" >"$prefix/.dpi"
  fi
}

# Ends every process of this prefix (and no other) and waits for its server.
end_wine() {
  [[ -n "${WINEPREFIX:-}" && -d "$WINEPREFIX" ]] || return 0
  timeout --foreground 20 wineserver -k 2>/dev/null || true
  timeout --foreground 20 wineserver -w 2>/dev/null || echo "$runner: the wineserver of $WINEPREFIX did not end" >&2
}
