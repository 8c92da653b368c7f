#!/usr/bin/env bash
# The game under a compositing manager set up as many players have it (picom with its sample configuration's shadows
# and with windows that lack the focus drawn 80 % opaque): only the game's pictures show. The start panel is its
# picture exactly, with the desktop unchanged around it; while a game runs the monitor's bottom half outside the
# game's pictures shows what it showed without the game; every game window asks for no shadow and full opacity.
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

# The desktop as it shows without the game, to compare the screen with once the game runs.
sleep 0.5
import -window root "$folder/desktop.png"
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
# Every pixel of the monitor's bottom half outside the outlines of the game's windows shows what the desktop showed
# without the game: no shadow, frame or dimming around the pictures. The outlines are read just before and just
# after the screenshot: a piece moves a few pixels a tick, far less than its width, so wherever it stood while the
# screenshot was taken lies inside one of the two.
outlines() {
  local id w h x y
  for id in $(game_window_ids); do
    read -r w h x y <<<"$(geometry "$id")"
    shape_of "$id" 2>/dev/null |
      awk -v x="$x" -v y="$y" '{ printf " rectangle %d,%d %d,%d", x + $1, y + $2, x + $1 + $3 - 1, y + $2 + $4 - 1 }'
  done
}
outside_changed() {
  local before after
  before=$(outlines)
  import -window root "$out/$name-playing.png" 2>/dev/null || return 1
  after=$(outlines)
  convert -size "${E2E_PRIMARY_WIDTH}x$E2E_PRIMARY_HEIGHT" xc:white -fill black -draw "point -1,-1$before$after" \
    "$folder/outside.png"
  # White where the screen differs from the desktop, kept only outside the outlines, counted in the bottom half.
  changed=$(convert "$out/$name-playing.png" "$folder/desktop.png" -compose difference -composite -threshold 0 \
    "$folder/outside.png" -compose multiply -composite \
    -crop "${E2E_PRIMARY_WIDTH}x$((E2E_PRIMARY_HEIGHT / 2))+0+$((E2E_PRIMARY_HEIGHT / 2))" +repage \
    -colorspace gray -format '%[fx:round(mean*w*h)]' info:)
  [ "$changed" = 0 ]
}
wait_until 10 outside_changed ||
  fault "$changed pixels of the monitor's bottom half outside the game's pictures differ from the desktop without it"
say "pixels of the bottom half outside the game's pictures that differ from the desktop: $changed"
end_run
