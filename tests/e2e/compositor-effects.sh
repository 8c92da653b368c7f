#!/usr/bin/env bash
# The game under a compositing manager set up as many players have it (picom with its sample configuration's shadows
# and with windows that lack the focus drawn 80 % opaque): only the game's pictures show. The start panel is its
# picture exactly, with the desktop unchanged around it; while a game runs the desktop under the course windows keeps
# its colour; every game window asks for no shadow and full opacity.
# Runs inside x-session.sh. Usage: compositor-effects.sh POKORACER PANEL_PICTURE_BMP OUTDIR [xrender|glx]
set -euo pipefail
binary=$1
picture=$2
out=$3
backend=${4:-xrender}
name=compositor-effects-$backend
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

folder=$(mktemp -d)
side_pids=()
trap stop_game EXIT
grey='#808080'
xsetroot -solid "$grey"
# Fading is left out so that what shows does not depend on when the screenshot is taken; the test's own panel casts
# no shadow, so that only the game's windows could darken the desktop.
cat >"$folder/picom.conf" <<CONF
shadow = true;
shadow-radius = 12;
shadow-opacity = 0.75;
shadow-exclude = [ "window_type = 'dock'" ];
inactive-opacity = 0.8;
fading = false;
backend = "$backend";
CONF
picom --config "$folder/picom.conf" >"$out/$name-picom.log" 2>&1 &
side_pids+=($!)
# Its selection window, named for it (read whole: grep -q would end xwininfo early, which pipefail counts).
picom_runs() { [[ "$(xwininfo -root -tree 2>/dev/null)" == *'"picom": ("picom"'* ]]; }
wait_until 10 picom_runs || fail "picom did not start (see $name-picom.log)"

launch_game "$binary" "$out/$name-game.log"
found=$(find_window start-panel 10 81 21) || fail "no start panel of 81x21 pixels"
read -r _ x y <<<"$found"

# The panel and a margin of 12 pixels above and right of it: the panel's picture (its green outside the outline
# showing the desktop's grey), and the grey desktop around it.
convert -size 93x33 "xc:$grey" \( "$picture" -fill "$grey" -opaque '#00ff00' \) -geometry +0+12 -composite \
  "$out/$name-panel-expected.png"
panel_shows_alone() {
  import -window root "$out/$name-panel-screen.png" 2>/dev/null || return 1
  convert "$out/$name-panel-screen.png" -crop "93x33+$x+$((y - 12))" +repage "$out/$name-panel-crop.png"
  differing=$(compare -metric AE "$out/$name-panel-crop.png" "$out/$name-panel-expected.png" null: 2>&1 || true)
  [ "$differing" = 0 ]
}
wait_until 10 panel_shows_alone ||
  fault "$differing pixels of the start panel and the 12 pixels around it differ from its picture on the desktop"

# Every game window asks compositors for no shadow and full opacity.
properties_faults() {
  local id role
  for id in $(game_window_ids); do
    role=$(role_of "$id")
    [[ "$(xprop -id "$id" _COMPTON_SHADOW)" == *'= 0' ]] || echo "the $role window does not ask for no shadow"
    [[ "$(xprop -id "$id" _NET_WM_WINDOW_OPACITY)" == *'= 4294967295' ]] ||
      echo "the $role window does not ask for full opacity"
  done
}
problems=$(properties_faults)
[ -z "$problems" ] || fault "$problems"

start_a_game || fail "$start_problem"
problems=$(properties_faults)
[ -z "$problems" ] || fault "$problems"
# The upper part of the course windows, where only tall pictures reach: most of it shows the desktop's own grey.
# A shadow cast by the screen-wide course windows darkens all of it.
area=$(xprop -root _NET_WORKAREA | sed 's/.*= //')
IFS=', ' read -r _ area_y _ area_h _ <<<"$area"
bottom=$((area_y + area_h))
desktop_shows_under_the_course() {
  shot playing
  share=$(convert "$out/$name-playing.png" -crop "1700x340+200+$((bottom - 470))" +repage \
    -fill white -opaque "$grey" -fill black +opaque white -format '%[fx:round(mean*100)]' info:)
  [ "$share" -ge 50 ]
}
wait_until 10 desktop_shows_under_the_course ||
  fault "only $share % of the desktop under the course windows keeps its colour while a game runs"
say "$share % of the desktop under the course windows keeps its colour"
end_run
