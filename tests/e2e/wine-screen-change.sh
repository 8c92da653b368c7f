#!/usr/bin/env bash
# The Windows build under Wine follows a new resolution: after xrandr sets a smaller mode, then the first one again,
# the start panel stands on the new ground line, the top of the panel on that screen, and so does a game, which
# drives on. Wine 8 reports the new monitor through GetMonitorInfo but sends the program no WM_DISPLAYCHANGE or
# WM_SETTINGCHANGE for it, so what is followed here is the event pump's measure of the screen every half second.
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
# shellcheck source=SCRIPTDIR/wine-harness.sh
source "$here/wine-harness.sh"

prepare_wine
cp "$exe" "$folder/pokoracer.exe"
launch_under_wine "$folder/pokoracer.exe"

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

# A game: it moves as a whole with the screen and drives on.
read -r _ _ x y <<<"$(geometry "$start")"
xdotool mousemove $((x + 11)) $((y + 11)) click 1
find_game_windows 15 2>"$folder/start-problem" || fail "no game started: $(cat "$folder/start-problem")"
check_game "the start of the game" first
set_resolution 1366x768
check_game "the change to 1366x768 during the game" smaller
set_resolution "$first"
check_game "the change back to $first during the game" back
end_run
