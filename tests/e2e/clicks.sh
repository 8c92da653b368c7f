#!/usr/bin/env bash
# Clicks as players make them, on a real X server with a window manager: a press dragged off a start-panel car and
# released elsewhere starts nothing; presses on the car and the gauge (disabled windows) leave the stacking order
# as it was; a right click on a popup menu item does not choose it, a left click does.
# Runs inside x-session.sh. Usage: clicks.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
name=clicks
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run
folder=$(mktemp -d)
trap stop_game EXIT
launch_game "$binary" "$out/clicks.log"

found=$(find_window start-panel 10 81 21) || fail "the start panel did not appear"
read -r _ x y <<<"$found"

# A press on the first car, dragged 200 pixels to the right and released there, is no click.
xdotool mousemove $((x + 11)) $((y + 11)) mousedown 1
xdotool mousemove $((x + 211)) $((y + 11))
xdotool mouseup 1
if find_window jump-button 2 >/dev/null; then fail "a press released off the car started a game"; fi
find_window start-panel 0 >/dev/null || fail "the start panel went away after a cancelled click"
echo "a press released off the car started nothing"

# A press and release on the car starts the game.
xdotool mousemove $((x + 11)) $((y + 11)) click 1
found=$(find_window jump-button 10 16 57) || fail "a click on the car did not start a game"
read -r jump _ _ <<<"$found"
found=$(find_window gauge 5 69 36) || fail "the gauge did not appear"
read -r _ gx gy <<<"$found"
found=$(find_window car 5 17 11) || fail "the car did not appear"
read -r car cx cy <<<"$found"
# "Let's go." holds the game while it shows.
wait_until 2 find_balloon >/dev/null || true
wait_gone balloon 5 || fail "the greeting balloon stayed"

# Presses on the car and the gauge, with each button, change nothing in the stacking order.
before=$(game_stacking)
[ "$(wc -w <<<"$before")" -ge 6 ] || fail "fewer than six game windows in the stacking list: $before"
for target in "car:$((cx + 8)):$((cy + 6))" "gauge:$((gx + 30)):$((gy + 18))"; do
  IFS=: read -r target_name px py <<<"$target"
  for button in 1 3; do
    xdotool mousemove "$px" "$py" click "$button"
    # A restack, if the press made one, is done by the time the game has been round its loop a few times.
    sleep 0.5
    after=$(game_stacking)
    [ "$after" = "$before" ] || fail "a press of button $button on the $target_name changed the stacking: $before -> $after"
  done
done
echo "presses on the car and the gauge left the stacking order alone"
shot after-presses

# The right button on the jump button opens the popup menu, which opens upward from the pointer near the bottom.
open_popup_menu || fail "the popup menu did not open"
read -r mw mh mx my <<<"$(geometry "$menu")"
shot menu
# The last item, 終了 (end of the game), is the menu's bottom row.
item_x=$((mx + mw / 2))
item_y=$((my + mh - 12))
unmarked=$(window_look "$menu")
item_marked() { [ "$(window_look "$menu")" != "$unmarked" ]; }
xdotool mousemove "$item_x" "$item_y"
# The item is marked under the pointer before it is clicked.
wait_until 3 item_marked || fail "the item under the pointer was not marked"
xdotool click 3
# A chosen 終了 would end the game within a tick or two; the menu staying open after the release is what tells.
sleep 1
find_window jump-button 0 >/dev/null || fail "a right click on 終了 ended the game"
xdotool search --onlyvisible --pid "$pid" | grep -qx "$menu" || fail "a right click on an item closed the menu"
echo "a right click on a menu item chose nothing"
xdotool click 1
wait_gone jump-button 5 || fail "a left click on 終了 did not end the game"
find_window start-panel 5 >/dev/null || fail "the start panel did not come back"
end_run
