#!/usr/bin/env bash
# The start panel of the real game on a real X server: at the left end of the work area's bottom, cut to its
# 43-rectangle outline, showing its picture inside the outline and the desktop outside it, above other windows
# and out of the window manager's hands; its exit button ends the program with status 0.
# Runs inside x-session.sh. Usage: start-panel.sh POKORACER SHAPE_RECTS PANEL_PICTURE_BMP OUTDIR
set -euo pipefail
binary=$1
shape_rects=$2
picture=$3
out=$4
name=start-panel
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

# shellcheck source=start-panel-outline.sh
source "$(dirname "$0")/start-panel-outline.sh"
# "y x" for every pixel that rectangles given as "x y w h" cover, sorted, without repeats.
pixels() { awk '{ for (y = $2; y < $2 + $4; y++) for (x = $1; x < $1 + $3; x++) print y, x }' | sort -u; }

folder=$(mktemp -d)
trap stop_game EXIT
launch_game "$binary" "$out/start-panel-game.log"

# The panel is the window of role start-panel, of 81x21 pixels; wait until it stands where the game moves it.
area=$(xprop -root _NET_WORKAREA | sed 's/.*= //')
IFS=', ' read -r area_x area_y _ area_h _ <<<"$area"
bottom=$((area_y + area_h))
[ "$bottom" -lt 1080 ] || fail "the taskbar reserves no space: work area $area"
found=$(find_window start-panel 10 81 21) || fail "no start panel of 81x21 pixels"
panel=${found%% *}
panel_in_place() {
  read -r _ _ x y <<<"$(geometry "$panel")"
  [ "$x" = "$area_x" ] && [ "$((y + 21))" = "$bottom" ]
}
wait_until 10 panel_in_place || true
xwininfo -id "$panel" >"$out/start-panel-xwininfo.txt"
[ "$x" = "$area_x" ] || fail "the panel's left edge is at x $x, not $area_x"
[ "$((y + 21))" = "$bottom" ] || fail "the panel's bottom is at y $((y + 21)), not on the work area's bottom $bottom"

# The X shape: the same rectangles, or at least the same pixels.
"$shape_rects" "$panel" >"$out/start-panel-shape.txt" || fail "the panel's shape could not be read"
expected_rects >"$out/start-panel-shape-expected.txt"
if cmp -s "$out/start-panel-shape.txt" "$out/start-panel-shape-expected.txt"; then
  echo "shape: the X server holds the outline's 43 rectangles in the same order"
elif [ "$(pixels <"$out/start-panel-shape.txt")" = "$(pixels <"$out/start-panel-shape-expected.txt")" ]; then
  echo "shape: the X server holds the outline's pixels in $(wc -l <"$out/start-panel-shape.txt") other rectangles"
else
  diff "$out/start-panel-shape-expected.txt" "$out/start-panel-shape.txt" >&2 || true
  fail "the panel's X shape is not its outline"
fi

# The screen inside the outline is the picture; outside it the black root window shows.
convert "$picture" -fill black -opaque '#00ff00' "$out/start-panel-expected.png"
import -window root "$out/start-panel.png"
convert "$out/start-panel.png" -crop "81x21+$x+$y" +repage "$out/start-panel-crop.png"
differing=$(compare -metric AE "$out/start-panel-crop.png" "$out/start-panel-expected.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "$differing pixels of the panel differ from its picture on black"

# Out of the window manager's hands: not placed, listed or focused by it.
xwininfo -id "$panel" | grep -q 'Override Redirect State: yes' || fail "the start panel is managed by the window manager"
! grep -qi "$(printf '0x%x' "$panel")" <<<"$(xprop -root _NET_CLIENT_LIST 2>/dev/null)" ||
  fail "the start panel is in the window manager's client list"

# An ordinary window moved over the panel and given the focus stays below it: inside the outline the picture
# still shows, outside it the window does.
xev -geometry 300x200 -name covering >/dev/null 2>&1 &
xev_pid=$!
side_pids+=("$xev_pid")
covering=$(xdotool search --sync --onlyvisible --name '^covering$' | head -n1)
xdotool windowmove --sync "$covering" 0 $((bottom - 150))
xdotool windowactivate --sync "$covering" >/dev/null 2>&1 || xdotool windowraise "$covering"
convert "$picture" -fill white +opaque '#00ff00' -fill black -opaque '#00ff00' "$out/start-panel-outline-mask.png"
# The screen around the panel once the covering window shows behind it (the window manager may still be placing it).
covered_view() {
  import -window root "$out/start-panel-covered.png"
  convert "$out/start-panel-covered.png" -crop "81x21+$x+$y" +repage "$out/start-panel-covered-crop.png"
  convert "$out/start-panel-covered-crop.png" "$out/start-panel-outline-mask.png" -compose multiply -composite \
          "$out/start-panel-covered-inside.png"
  convert "$out/start-panel-covered-crop.png" \( "$out/start-panel-outline-mask.png" -negate \) -compose multiply \
          -composite "$out/start-panel-covered-outside.png"
  [ "$(convert "$out/start-panel-covered-outside.png" -format '%[max]' info:)" != 0 ]
}
wait_until 5 covered_view || fail "the covering window is not behind the panel"
differing=$(compare -metric AE "$out/start-panel-covered-inside.png" "$out/start-panel-expected.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "a window opened over the panel hides $differing of its pixels"

# The exit button (pixels 61..77, 2..18 of the panel) ends the program with status 0.
xdotool mousemove $((x + 69)) $((y + 10)) click 1
ended_within "$pid" 5 || fail "the exit button did not end the program within 5 s"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "the program ended with status $status"
shot after-exit
end_run
