#!/usr/bin/env bash
# The game beside a panel on the left edge of the monitor (as lxpanel and tint2 are often set up): the game's left
# edge is the work area's, so the start panel, and every window of a game, stand right of the panel, never over it.
# Runs inside x-session.sh, whose bottom panel stays. Usage: left-panel.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
name="left-panel"
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

folder=$(mktemp -d)
side_pids=()
trap stop_game EXIT
width=48
sed -e "s/^panel_position = .*/panel_position = center left vertical/" -e "s/^panel_size = .*/panel_size = 100% $width/" \
  /etc/xdg/tint2/tint2rc >"$folder/left-tint2rc"
tint2 -c "$folder/left-tint2rc" >"$out/$name-tint2.log" 2>&1 &
side_pids+=($!)
work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //'; }
reserved_left() { [ "$(work_area | cut -d, -f1 | tr -d ' ')" = "$width" ]; }
wait_until 10 reserved_left || fail "the left panel reserves no $width pixels: work area $(work_area)"
IFS=', ' read -r area_x area_y _ area_h _ <<<"$(work_area)"
bottom=$((area_y + area_h))

launch_game "$binary" "$out/$name-game.log"
found=$(find_window start-panel 10 81 21) || fail "no start panel of 81x21 pixels"
read -r _ x y <<<"$found"
panel_placed() {
  read -r _ x y <<<"$(find_window start-panel 0)"
  [ "$x" = "$area_x" ] && [ "$((y + 21))" = "$bottom" ]
}
wait_until 5 panel_placed || fault "the start panel stands at $x,$y, not at the work area's bottom left $area_x,$((bottom - 21))"
shot start-panel

# shellcheck disable=SC2034 # game_left is read by the harness
game_left=$area_x
start_a_game || fail "$start_problem"
shot playing
# No window of the game reaches into the panel's strip; the gauge and the course start at its edge.
for id in $(game_window_ids); do
  read -r w h wx wy <<<"$(geometry "$id")"
  role=$(role_of "$id")
  [ "$wx" -ge "$width" ] || fault "the $role window (${w}x$h at $wx,$wy) reaches over the left panel"
  case "$role" in
    gauge | course-*) [ "$wx" = "$width" ] || fault "the $role window stands at x $wx, not at the panel's edge $width" ;;
  esac
done
say "every window of the game stands right of the $width-pixel panel"
end_run
