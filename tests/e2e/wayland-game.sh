#!/usr/bin/env bash
# The real game on a Wayland compositor through Xwayland, checked both where X says its windows are and on the
# compositor's own screenshots, which show what the user sees:
#   panel   the start panel is an 81x21 window at the bottom left of the screen, its X shape is its outline, and on
#           the screen its picture stands there with nothing else around it: no rectangle, shadow or frame
#   course  a click on a car of the panel starts a game, the course scrolls in the strip at the bottom, and the
#           course windows show only their pictures: the rest of the screen keeps the compositor's background
# Runs inside wayland-session.sh. Usage: wayland-game.sh panel|course POKORACER SHAPE_RECTS PANEL_PICTURE_BMP OUTDIR
set -euo pipefail
mode=$1
binary=$2
shape_rects=$3
picture=$4
out=$5
name=wayland-$E2E_COMPOSITOR-$mode
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
# shellcheck source=start-panel-outline.sh
source "$(dirname "$0")/start-panel-outline.sh"
begin_run
background="rgb(${E2E_BACKGROUND// /,})"
pixels() { awk '{ for (y = $2; y < $2 + $4; y++) for (x = $1; x < $1 + $3; x++) print y, x }' | sort -u; }
# The number of pixels in which two pictures of one size differ in any channel, counted where MASK is white.
differing() {
  convert "$1" "$2" -alpha off -compose difference -composite -separate -evaluate-sequence max -threshold 0 \
          "$3" -compose multiply -composite -format '%[fx:round(mean*w*h)]' info:
}
# The box "WIDTHxHEIGHT+X+Y" around the pixels of a screen area that are not the background, "none" if all are.
drawn_box() {
  local box
  box=$(convert "$1" -crop "$2" +repage -alpha off -transparent "$background" -format '%@' info: 2>/dev/null)
  case "$box" in 0x0* | '') echo none ;; *) echo "$box" ;; esac
}

# Neither compositor publishes a work area to X; the screen's bottom is the ground then.
screen_height=$(xdpyinfo | awk '/dimensions:/ { split($2, d, "x"); print d[2] }')
bottom=$screen_height
area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= //p')
if [ -n "$area" ]; then
  IFS=', ' read -r _ area_y _ area_h _ <<<"$area"
  bottom=$((area_y + area_h))
fi

folder=$(mktemp -d)
trap stop_game EXIT
launch_game "$binary" "$out/$name-game.log"
game_pid=$pid

# The panel is the window of role start-panel, 81x21 pixels, standing on the ground at the left.
panel_in_place() {
  local found
  found=$(find_window start-panel 0 81 21 2>/dev/null) || return 1
  read -r panel x y <<<"$found"
  [ "$x" = 0 ] && [ $((y + 21)) = "$bottom" ]
}
panel=
game_up_with_panel() {
  panel_in_place && return 0
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended at its start: $(tail -n 5 "$out/$name-game.log")"
  return 1
}
wait_until 10 game_up_with_panel ||
  fail "no visible 81x21 start panel at 0,$((bottom - 21)) on $DISPLAY; the game's windows: $(list_game_windows)"
say "the start panel is X window $panel at $x,$y"
# The compositor shows a window on its next frame after the map; a moment lets the frames settle.
sleep 1

if [ "$mode" = panel ]; then
  "$shape_rects" "$panel" >"$out/$name-shape.txt" || fault "the panel's X shape could not be read"
  [ "$(pixels <"$out/$name-shape.txt")" = "$(expected_rects | pixels)" ] ||
    fault "the panel's X shape is not its outline: $(tr '\n' ';' <"$out/$name-shape.txt")"

  # The screen beside the panel: the panel's picture on the background, in a margin of 12 pixels above it and
  # right of it where a frame or shadow would show.
  margin=12
  ring="$((81 + margin))x$((21 + margin))+$x+$((y - margin))"
  convert "$picture" -fill "$background" -opaque '#00ff00' -background "$background" -gravity southwest \
          -extent "$((81 + margin))x$((21 + margin))" "$out/$name-expected.png"
  convert "$picture" -fill white +opaque '#00ff00' -fill black -opaque '#00ff00' -background black \
          -gravity southwest -extent "$((81 + margin))x$((21 + margin))" "$out/$name-inside.png"
  convert "$out/$name-inside.png" -negate "$out/$name-outside.png"
  shot screen
  convert "$out/$name-screen.png" -crop "$ring" +repage "$out/$name-crop.png"
  inside=$(differing "$out/$name-crop.png" "$out/$name-expected.png" "$out/$name-inside.png")
  outside=$(differing "$out/$name-crop.png" "$out/$name-expected.png" "$out/$name-outside.png")
  say "drawn on the screen in 300x200+0+$((screen_height - 200)):" \
      "$(drawn_box "$out/$name-screen.png" "300x200+0+$((screen_height - 200))")"
  [ "$inside" = 0 ] ||
    fault "$inside pixels inside the panel's outline are not its picture at $x,$y on the compositor's screen"
  [ "$outside" = 0 ] ||
    fault "$outside pixels outside the panel's outline (or in the $margin pixels above and right of it) are not" \
          "the background $background: the compositor shows more than the picture"
else
  # Car 0 of the panel, through Xwayland's pointer.
  xdotool mousemove $((x + 10)) $((y + 10)) click 1 ||
    fault "xdotool could not click at $((x + 10)),$((y + 10))"
  sleep 0.5
  if grep -q 'Caught signal' "$E2E_SESSION_DIR/compositor.log"; then
    fail "Xwayland crashed on xdotool's pointer motion: $(grep -m1 -B1 'Caught signal' "$E2E_SESSION_DIR/compositor.log" | tr '\n' ' ')"
  fi
  wait_gone start-panel 5 || fail "a click on car 0 did not start a game"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended after the click: $(tail -n 5 "$out/$name-game.log")"

  # The strip between the car (x 105..121) and the right end of the course; the pieces enter it at random
  # distances. The balloon "Let's go." above the car is gone after two seconds.
  wait_until 2 find_balloon >/dev/null || true
  wait_gone balloon 5 || fault "the greeting balloon stayed"
  strip="350x40+130+$((bottom - 40))"
  # Two changes in a row: a window the compositor shows for the first time changes the strip once.
  shot strip-0
  changes=0
  for step in $(seq 60); do
    sleep 1
    shot "strip-$step"
    convert "$out/$name-strip-$((step - 1)).png" -crop "$strip" +repage "$out/$name-before.png"
    convert "$out/$name-strip-$step.png" -crop "$strip" +repage "$out/$name-after.png"
    moved=$(compare -metric AE "$out/$name-before.png" "$out/$name-after.png" null: 2>&1 || true)
    if [ "${moved%% *}" -gt 0 ]; then changes=$((changes + 1)); else changes=0; fi
    [ "$changes" -ge 2 ] && break
    rm -f "$out/$name-strip-$((step - 2)).png"
  done
  [ "$changes" -ge 2 ] || fault "the course did not move in the strip $strip within a minute"
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended while it drove"
  # A piece shows whole once its left edge is inside the strip, so the widest one, the 51-pixel bridge, may reach
  # 530: right of that and above the pieces the course windows must leave the background alone.
  beside="1389x$((bottom - 300))+531+300"
  shot course
  say "drawn right of the strip: $(drawn_box "$out/$name-course.png" "$beside")"
  [ "$(drawn_box "$out/$name-course.png" "$beside")" = none ] ||
    fault "the course windows cover the background right of the strip ($beside)"

  # The gauge stands above the course windows in X; on the screen its picture, inside its X shape, must be
  # what X holds of the window, not hidden under a course window the compositor put above it.
  gauge=
  found=$(find_window gauge 0 69 36) && gauge=${found%% *}
  if [ -z "$gauge" ]; then
    fault "no visible 69x36 gauge window"
  else
    read -r gx gy < <(xwininfo -id "$gauge" | awk '/Absolute upper-left X/ { x = $4 }
      /Absolute upper-left Y/ { y = $4 } END { print x, y }')
    "$shape_rects" "$gauge" | awk '{ printf "rectangle %d,%d %d,%d ", $1, $2, $1 + $3 - 1, $2 + $4 - 1 }' \
      >"$out/$name-gauge-shape.txt"
    convert -size 69x36 xc:black -fill white -draw "$(cat "$out/$name-gauge-shape.txt")" "$out/$name-gauge-mask.png"
    # Its figures change as the car drives: a screenshot counts when X held the same picture before and after it.
    for _ in $(seq 10); do
      import -window "$gauge" "$out/$name-gauge-x.png"
      shot gauge
      import -window "$gauge" "$out/$name-gauge-x-after.png"
      [ "$(compare -metric AE "$out/$name-gauge-x.png" "$out/$name-gauge-x-after.png" null: 2>&1 || true)" = 0 ] &&
        break
    done
    convert "$out/$name-gauge.png" -crop "69x36+$gx+$gy" +repage "$out/$name-gauge-screen.png"
    hidden=$(differing "$out/$name-gauge-screen.png" "$out/$name-gauge-x.png" "$out/$name-gauge-mask.png")
    [ "$hidden" = 0 ] ||
      fault "$hidden pixels of the gauge at $gx,$gy are not shown on the screen as X holds them (stacking)"
  fi
fi

kill "$game_pid"
wait "$game_pid" 2>/dev/null || true
pid=
end_run
