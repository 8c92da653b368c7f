#!/usr/bin/env bash
# A window made fullscreen while a game runs, as a player does with a film or a presentation: the game pauses (its
# car and course stand still), takes no keyboard focus and puts no window above the fullscreen one; once the window
# leaves fullscreen the game stands above it again, paused with its balloon as by the menu's pause, and drives on
# when the player resumes it there.
# Runs inside x-session.sh with a window manager. Usage: fullscreen.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
name=fullscreen-$E2E_WM
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

folder=$(mktemp -d)
pid=
trap stop_game EXIT

start_terminal || fail "the terminal did not take the focus"
launch_game "$binary" "$out/$name-game.log"
start_a_game || fail "no game started: $start_problem"
wait_for_stacking 3 "$terminal" >"$folder/faults" || fault "before the fullscreen window: $(cat "$folder/faults")"
moves_within 3 || fail "the game did not move before the fullscreen window came"
shot before

# The terminal goes fullscreen through the window manager, as its own key for it would ask; its frame (i3 keeps a
# pixel of border around the window itself) then covers the primary monitor.
covers_monitor() {
  local w h x y
  read -r w h x y <<<"$(geometry "$(toplevel_of "$terminal")")"
  [ "$x" -le "$E2E_PRIMARY_X" ] && [ "$y" -le "$E2E_PRIMARY_Y" ] &&
    [ $((x + w)) -ge $((E2E_PRIMARY_X + E2E_PRIMARY_WIDTH)) ] &&
    [ $((y + h)) -ge $((E2E_PRIMARY_Y + E2E_PRIMARY_HEIGHT)) ]
}
wmctrl -i -r "$terminal" -b add,fullscreen
wait_until 5 covers_monitor || fail "the terminal did not go fullscreen (its frame is $(geometry "$(toplevel_of "$terminal")"))"
xprop -id "$terminal" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN ||
  fail "the window manager did not mark the terminal fullscreen: $(xprop -id "$terminal" _NET_WM_STATE)"
# Whether no window of the game stands above the fullscreen terminal.
nothing_above_terminal() {
  local id place terminal_place
  terminal_place=$(stack_place "$terminal")
  for id in $(game_window_ids); do
    place=$(stack_place "$id")
    [ -n "$place" ] && [ "$place" -gt "$terminal_place" ] && return 1
  done
  return 0
}
# The game sees the fullscreen window on its next ticks and takes its windows below it.
wait_until 5 nothing_above_terminal || true
shot fullscreen

faults=$(focus_faults)
[ -z "$faults" ] || fault "under the fullscreen window: $faults"
faults=$(typed_faults fullscreen)
[ -z "$faults" ] || fault "under the fullscreen window: $faults"
terminal_place=$(stack_place "$terminal")
for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
  place=$(stack_place "$id")
  if [ -n "$place" ] && [ "$place" -gt "$terminal_place" ]; then
    fault "the $(describe_window "$id") stands above the fullscreen window;" \
          "the screen from the top: $(describe_stacking)"
  fi
done
moved=$(motion_during 3)
[ -z "$moved" ] || fault "the game went on under the fullscreen window: in 3 s the $moved changed"
[ "$faults_found" = 0 ] &&
  say "under the fullscreen window the game stood still, above it nothing of the game, the focus in it"

# Out of fullscreen the game waits above the terminal with its pause balloon, as after a pause from the menu, and
# drives on when the player resumes it there.
wmctrl -i -r "$terminal" -b remove,fullscreen
not_covering() { ! covers_monitor; }
wait_until 5 not_covering || true
before=$faults_found
# The game sees the window go and shows its windows again, with the pause balloon.
wait_until 5 find_balloon >/dev/null || true
wait_for_stacking 3 "$terminal" >"$folder/faults" || fault "after the window left fullscreen: $(cat "$folder/faults")"
faults=$(focus_faults)
[ -z "$faults" ] || fault "after the window left fullscreen: $faults"
shot after
if balloon=$(find_balloon); then
  # shellcheck disable=SC2046 # four numbers
  faults=$(balloon_faults $(balloon_pixels "$balloon" "$out/$name-pause-balloon.png" || echo 0 0 0 0))
  [ -z "$faults" ] || fault "the pause balloon after the fullscreen window does not show right: $faults"
else
  fault "no pause balloon shows after the window left fullscreen"
fi
choose_pause || true
moves_within 5 || fault "the game did not drive on within 5 s after it was resumed through the menu"
faults=$(focus_faults)
[ -z "$faults" ] || fault "after the game was resumed: $faults"
[ "$faults_found" = "$before" ] &&
  say "after the window left fullscreen the game waited above it, paused, and drove on when resumed through the menu"

[ "$faults_found" = 0 ] || { echo "$name: $faults_found checks failed" >&2; exit 1; }
say ok
