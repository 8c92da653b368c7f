#!/usr/bin/env bash
# A window made fullscreen while a game runs, as a player does with a film or a presentation: the game pauses (its
# car and course stand still), takes no keyboard focus and puts no window above the fullscreen one, and not one
# pixel of it shows on the screen, also where a compositing window manager (xfwm4) paints windows that bypass it
# above a fullscreen one; once the window leaves fullscreen the game stands above it again, whole, paused with its
# balloon as by the menu's pause, and drives on when the player resumes it there.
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

# The desktop in a colour of its own, which no game picture has: a game window that shows it is not whole.
desktop_colour='#5a3d7e'
xsetroot -solid "$desktop_colour"
if [ "$E2E_WM" = xfwm4 ]; then
  "${E2E_SELECTION_OWNER:?no selection_owner tool: set E2E_SELECTION_OWNER}" _NET_WM_CM_S0 >/dev/null ||
    fail "xfwm4's compositor does not run: nobody owns _NET_WM_CM_S0"
fi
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
# The pixels of the fullscreen terminal's own window above the panel (which xfwm4 keeps above a fullscreen window;
# the game never stands on it) in the screenshot that show neither of the terminal's colours: the game's. Two
# pixels at its edges are left out, where i3 draws its border.
pixels_not_terminal() {
  local w h x y
  read -r w h x y <<<"$(geometry "$terminal")"
  [ $((y + h)) -le "$E2E_PANEL_TOP" ] || h=$((E2E_PANEL_TOP - y))
  convert "$1" -crop "$((w - 4))x$((h - 4))+$((x + 2))+$((y + 2))" +repage \
    -fill white -opaque black -fill black -opaque '#1e3c78' -opaque '#ffd200' -fill white +opaque black \
    -format '%[fx:round(mean*w*h)]' info:
}
nothing_of_the_game_shows() {
  shot fullscreen
  game_pixels=$(pixels_not_terminal "$out/$name-fullscreen.png")
  [ "$game_pixels" = 0 ]
}
# The game sees the fullscreen window on its next ticks and hides its windows.
wait_until 5 nothing_above_terminal || true
wait_until 5 nothing_of_the_game_shows ||
  fault "$game_pixels pixels of the game show over the fullscreen window (see $name-fullscreen.png)"
say "game pixels over the fullscreen window: $game_pixels"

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

# Out of fullscreen the game waits above the terminal, whole, with its pause balloon, as after a pause from the
# menu, and drives on when the player resumes it there.
wmctrl -i -r "$terminal" -b remove,fullscreen
not_covering() { ! covers_monitor; }
wait_until 5 not_covering || true
# Maximised, the terminal lies behind the whole game, so that a part of the game that does not show shows it.
wmctrl -i -r "$terminal" -b add,maximized_vert,maximized_horz
spans_monitor() { [ "$(geometry "$(toplevel_of "$terminal")" | cut -d' ' -f1)" -ge "$E2E_PRIMARY_WIDTH" ]; }
wait_until 5 spans_monitor || true
before=$faults_found
# The game sees the window go and shows its windows again, with the pause balloon.
wait_until 5 find_balloon >/dev/null || true
wait_for_stacking 3 "$terminal" >"$folder/faults" || fault "after the window left fullscreen: $(cat "$folder/faults")"
faults=$(focus_faults)
[ -z "$faults" ] || fault "after the window left fullscreen: $faults"
shot after
# Prints, for each window given, how many pixels inside its shape show the desktop or the terminal instead of the
# game (nothing when every one shows only itself and the game's other windows), from one screenshot of the screen.
# (A compositor paints the desktop black, a colour of the game's pictures too: there the terminal behind the game
# tells.)
not_whole() {
  local id w h x y rects foreign
  import -window root "$folder/whole.png" 2>/dev/null || { echo "no screenshot"; return; }
  for id in "$@"; do
    read -r w h x y <<<"$(geometry "$id")"
    rects=$(shape_of "$id" 2>/dev/null | awk '{ printf " rectangle %d,%d %d,%d", $1, $2, $1 + $3 - 1, $2 + $4 - 1 }')
    [ -n "$w" ] && [ -n "$rects" ] || { echo "the $(describe_window "$id") has no shape on the screen"; continue; }
    convert -size "${w}x$h" xc:black -fill white -draw "$rects" "$folder/inside.png"
    foreign=$(convert "$folder/whole.png" -crop "${w}x$h+$x+$y" +repage -fill black -opaque white \
      -fill white -opaque "$desktop_colour" -opaque '#1e3c78' -opaque '#ffd200' -fill black +opaque white \
      "$folder/inside.png" -compose multiply -composite -format '%[fx:round(mean*w*h)]' info:)
    [ "$foreign" = 0 ] || echo "$foreign pixels of the $(describe_window "$id") show the desktop or the terminal"
  done
}
whole_faults=$(not_whole "$jump" "$gauge" "$bridge" "$car" "$stone" "$scenery")
[ -z "$whole_faults" ] || fault "after the window left fullscreen the game is not whole: $whole_faults"
if balloon=$(find_balloon); then
  # shellcheck disable=SC2046 # four numbers
  faults=$(balloon_faults $(balloon_pixels "$balloon" "$out/$name-pause-balloon.png" || echo 0 0 0 0))
  [ -z "$faults" ] || fault "the pause balloon after the fullscreen window does not show right: $faults"
else
  fault "no pause balloon shows after the window left fullscreen"
fi
choose_pause || true
moves_within 5 || fault "the game did not drive on within 5 s after it was resumed through the menu"
shot resumed
# The course and the car move now; the jump button and the gauge stand where they were.
whole_faults=$(not_whole "$jump" "$gauge")
[ -z "$whole_faults" ] || fault "after the game was resumed it is not whole: $whole_faults"
faults=$(focus_faults)
[ -z "$faults" ] || fault "after the game was resumed: $faults"
[ "$faults_found" = "$before" ] &&
  say "after the window left fullscreen the game waited above it, paused, and drove on when resumed through the menu"

[ "$faults_found" = 0 ] || { echo "$name: $faults_found checks failed" >&2; exit 1; }
say ok
