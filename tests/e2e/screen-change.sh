#!/usr/bin/env bash
# The desktop changes under the game, as a player's does when a projector is plugged in or the resolution is set:
# a smaller and a larger resolution while the start panel waits and while a game runs, and the monitor split in two
# halves and joined again during a game. After each change every window of the game stands on the primary monitor's
# ground line (the top of its panel), the course windows reach across that monitor and scroll on, and the next game
# stands on the new ground too.
# Runs inside x-session.sh --server tigervnc (an X server whose modes xrandr changes), started at the size given to
# it. Usage: screen-change.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
name=screen-change-${E2E_PRIMARY_WIDTH}x$E2E_PRIMARY_HEIGHT
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
# shellcheck source=SCRIPTDIR/screen-modes.sh
source "$(dirname "$0")/screen-modes.sh"
begin_run

folder=$(mktemp -d)
trap stop_game EXIT

start_panel_placed() {
  local x y
  read -r _ x y <<<"$(find_window start-panel 0)" || return 1
  [ "$x" = "$E2E_PRIMARY_X" ] && [ $((y + 21)) = "$E2E_PANEL_TOP" ]
}

check_start_panel() {
  local x y
  if wait_until 5 start_panel_placed; then
    read -r _ x y <<<"$(find_window start-panel 0)"
    say "the start panel stands at $x,$y on the ground line $E2E_PANEL_TOP"
  else
    read -r _ x y <<<"$(find_window start-panel 0)"
    fault "after $1 the start panel stands at $x,$y, not at $E2E_PRIMARY_X,$((E2E_PANEL_TOP - 21))"
  fi
  shot "start-panel-$2"
}

# Ends the game through the jump button's popup menu (its last item), back to the start panel.
end_the_game() {
  open_popup_menu || fail "the popup menu did not open"
  xdotool key Up Return
  wait_until 10 find_window start-panel 0 >/dev/null || fail "no start panel after the game was ended"
}

read_primary_monitor
panel_on_primary_bottom || fail "no panel at the bottom of the primary monitor"
first=${E2E_PRIMARY_WIDTH}x$E2E_PRIMARY_HEIGHT
other=1366x768
[ "$first" = 1920x1080 ] || other=1920x1080

launch_game "$binary" "$out/$name-game.log"
find_window start-panel 10 81 21 >/dev/null || fail "no start panel"
check_start_panel "the start" first
set_resolution "$other"
check_start_panel "the change to $other" other
set_resolution "$first"
check_start_panel "the change back to $first" back

start_a_game || fail "no game started: $start_problem"
check_game "the start" first
set_resolution "$other"
check_game "the change to $other during the game" other
set_resolution "$first"
check_game "the change back to $first during the game" back

# Two halves of the monitor, the right one primary, then one monitor again.
xrandr --setmonitor L "$((E2E_PRIMARY_WIDTH / 2))/254x$E2E_PRIMARY_HEIGHT/286+0+0" none >/dev/null
xrandr --setmonitor '*R' "$((E2E_PRIMARY_WIDTH / 2))/254x$E2E_PRIMARY_HEIGHT/286+$((E2E_PRIMARY_WIDTH / 2))+0" \
  "$output" >/dev/null
after_change "the split into two monitors"
check_game "the split" split
end_the_game
check_start_panel "a game on the split monitor" split
start_a_game || fail "no game started on the split monitor: $start_problem"
check_game "the start on the right half" split-next
xrandr --delmonitor L >/dev/null
xrandr --delmonitor R >/dev/null
after_change "the join into one monitor"
check_game "the join" joined
end_the_game
set_resolution "$other"
# The start panel is clicked where it stands on the new ground line, not where it stood a moment before.
check_start_panel "the game and the change to $other" last
start_a_game || fail "no game started after the changes: $start_problem"
check_game "a new game after the changes" next
end_run
