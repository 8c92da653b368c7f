#!/usr/bin/env bash
# The Windows build under Wine follows a new resolution: after xrandr sets a smaller mode, then the first one again,
# the start panel stands on the new ground line, the top of the panel on that screen. Wine 8 reports the new
# monitor through GetMonitorInfo but sends the program no WM_DISPLAYCHANGE or WM_SETTINGCHANGE for it, so what is
# followed here is the event pump's measure of the screen every half second.
# Runs inside x-session.sh --server tigervnc (an X server whose modes xrandr changes); Wine runs in a prefix of its
# own in WINE_DIR (made once; its wineserver alone is ended at the end).
# Usage: wine-screen-change.sh POKORACER_EXE WINE_DIR OUTDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$1
wine_dir=$2
out=$3
name=wine-screen-change
# shellcheck source=SCRIPTDIR/harness.sh
source "$here/harness.sh"
# shellcheck source=SCRIPTDIR/screen-modes.sh
source "$here/screen-modes.sh"
begin_run

folder=$(mktemp -d)
pid=
wrapper_pid=
role_lister=(env POKORACER_WINE_DISPLAY="$DISPLAY" POKORACER_WINE_BUILD_DIR="$wine_dir"
             "$here/../wine/run-under-wine.sh" "${E2E_WINDOW_ROLES:?no window_roles.exe: set E2E_WINDOW_ROLES}")
finish() {
  stop_game
  [ -z "$wrapper_pid" ] || wait "$wrapper_pid" 2>/dev/null || true
  "$here/../wine/run-under-wine.sh" --stop "$wine_dir"
}
trap finish EXIT

"$here/../wine/run-under-wine.sh" --prepare "$wine_dir"
"${role_lister[@]}" >/dev/null || fail "window_roles.exe did not run under Wine"
cp "$exe" "$folder/pokoracer.exe"
POKORACER_WINE_DISPLAY=$DISPLAY POKORACER_WINE_BUILD_DIR=$wine_dir \
  "$here/../wine/run-under-wine.sh" "$folder/pokoracer.exe" >"$out/$name.log" 2>&1 &
wrapper_pid=$!

start=
start_panel_up() {
  start=$(window_of_role start-panel) && return 0
  kill -0 "$wrapper_pid" 2>/dev/null || fail "the program ended before its start panel showed: $(cat "$out/$name.log")"
  return 1
}
wait_until 30 start_panel_up || fail "no start panel within 30 s"
pid=$(xprop -id "$start" _NET_WM_PID | sed -n 's/.* = //p')
[ -n "$pid" ] || fail "the start panel names no process"

# The start panel's window, found again: Wine may make its X window anew when the screen changes.
start_panel_placed() {
  local x y
  start=$(window_of_role start-panel) || return 1
  read -r _ _ x y <<<"$(geometry "$start")"
  [ "$x" = "$E2E_PRIMARY_X" ] && [ $((y + 21)) = "$E2E_PANEL_TOP" ]
}

check_start_panel() {
  if wait_until 10 start_panel_placed; then
    say "after $1 the start panel stands on the ground line $E2E_PANEL_TOP"
  else
    fault "after $1 the start panel stands at $(geometry "$start" | cut -d' ' -f3-), not at" \
          "$E2E_PRIMARY_X,$((E2E_PANEL_TOP - 21))"
  fi
  shot "$2"
}

read_primary_monitor
panel_on_primary_bottom || fail "no panel at the bottom of the primary monitor"
first=${E2E_PRIMARY_WIDTH}x$E2E_PRIMARY_HEIGHT
check_start_panel "the start at $first" start-panel-first
set_resolution 1366x768
check_start_panel "the change to 1366x768" start-panel-smaller
set_resolution "$first"
check_start_panel "the change back to $first" start-panel-back
end_run
