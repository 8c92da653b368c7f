#!/usr/bin/env bash
# Panels that come and go while the game runs, as an autohiding panel or a panel started late does: while the
# start panel waits it follows the work area at once (a taller bottom panel, then a panel on the left); a game keeps
# the places it began with while a panel goes, and the next start panel follows the work area again.
# Runs inside x-session.sh, whose bottom panel stays. Usage: panel-appears.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
name="panel-appears"
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

folder=$(mktemp -d)
side_pids=()
trap stop_game EXIT
work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //'; }
# Starts a tint2 panel with the settings SED_SCRIPT makes of the default ones; sets `started_panel`.
start_panel() {
  sed "$1" /etc/xdg/tint2/tint2rc >"$folder/tint2rc-$2"
  tint2 -c "$folder/tint2rc-$2" >"$out/$name-tint2-$2.log" 2>&1 &
  started_panel=$!
  side_pids+=("$started_panel")
}
area_is() { [ "$(work_area | cut -d, -f1-4 | tr -d ' ')" = "$1" ]; }
start_panel_at() {
  local x y
  read -r _ x y <<<"$(find_window start-panel 0)"
  [ "$x" = "$1" ] && [ $((y + 21)) = "$2" ]
}
expect_start_panel_at() {
  local x y
  if wait_until 5 start_panel_at "$1" "$2"; then
    say "the start panel stands at $1,$(($2 - 21)) $3"
  else
    read -r _ x y <<<"$(find_window start-panel 0)"
    fault "the start panel stands at $x,$y $3, not at $1,$(($2 - 21))"
  fi
}

launch_game "$binary" "$out/$name-game.log"
find_window start-panel 10 81 21 >/dev/null || fail "no start panel of 81x21 pixels"
expect_start_panel_at 0 "$E2E_PANEL_TOP" "on the session's panel"
shot start-panel

# A panel 48 pixels tall comes at the bottom: the start panel goes up onto it.
start_panel "s/^panel_size = .*/panel_size = 100% 48/" tall
wait_until 10 area_is "0,0,${E2E_PRIMARY_WIDTH},$((E2E_PRIMARY_HEIGHT - 48))" ||
  fail "the tall panel reserves no 48 pixels: work area $(work_area)"
expect_start_panel_at 0 $((E2E_PRIMARY_HEIGHT - 48)) "once a 48-pixel panel came"
shot tall-panel

# A panel comes on the left: the start panel steps right of it.
start_panel "s/^panel_position = .*/panel_position = center left vertical/;s/^panel_size = .*/panel_size = 100% 40/" left
left_panel=$started_panel
wait_until 10 area_is "40,0,$((E2E_PRIMARY_WIDTH - 40)),$((E2E_PRIMARY_HEIGHT - 48))" ||
  fail "the left panel reserves no 40 pixels: work area $(work_area)"
expect_start_panel_at 40 $((E2E_PRIMARY_HEIGHT - 48)) "once a 40-pixel panel came on the left"
shot left-panel

# shellcheck disable=SC2034 # game_left is read by the harness
game_left=40
E2E_PANEL_TOP=$((E2E_PRIMARY_HEIGHT - 48))
start_a_game || fail "$start_problem"
# What is wrong with the places of the game's windows for a game that began beside the left panel (nothing when all
# is well): the gauge and the course windows at x 40, the course to the monitor's right edge, all on the ground.
kept_places_faults() {
  local id w h x y right=$((E2E_PRIMARY_X + E2E_PRIMARY_WIDTH))
  for id in $jump $gauge $car $stone $bridge $scenery; do
    read -r w h x y <<<"$(geometry "$id")"
    [ "$x" -ge 40 ] || echo "the $(describe_window "$id") stands at x $x, left of the game's edge 40"
    case "$id" in
      "$gauge") [ "$x" = 40 ] || echo "the gauge stands at x $x, not 40" ;;
      "$stone" | "$bridge" | "$scenery")
        [ "$x" = 40 ] && [ $((x + w)) = "$right" ] || echo "the $(describe_window "$id") spans x $x..$((x + w - 1))" ;;
    esac
    case "$id" in
      "$gauge") ;;
      *) [ $((y + h)) = "$E2E_PANEL_TOP" ] || echo "the $(describe_window "$id")'s bottom is at $((y + h))" ;;
    esac
  done
}
faults=$(kept_places_faults)
[ -z "$faults" ] || fault "the game beside the left panel: $faults"
# The left panel goes during the game: nothing of the game moves.
kill "$left_panel"
wait_until 10 area_is "0,0,${E2E_PRIMARY_WIDTH},$((E2E_PRIMARY_HEIGHT - 48))" ||
  fail "the work area did not grow when the left panel went: $(work_area)"
# The game sees the new work area within a pass; a second is many of them.
sleep 1
faults=$(kept_places_faults)
[ -z "$faults" ] || fault "after the left panel went during the game: $faults"
[ -n "$faults" ] || say "the game kept its places when the left panel went"
moves_within 3 || fault "the game stood still after the left panel went"
shot game-without-left-panel

# The game over, the start panel follows the work area as it is now.
open_popup_menu || fail "the popup menu did not open"
xdotool key Up Return
wait_until 10 find_window start-panel 0 >/dev/null || fail "no start panel after the game was ended"
expect_start_panel_at 0 $((E2E_PRIMARY_HEIGHT - 48)) "after the game, with the left panel gone"
end_run
