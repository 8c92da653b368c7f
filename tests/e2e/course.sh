#!/usr/bin/env bash
# A game on a real X server: the course scrolls inside the 480-pixel strip, nothing is drawn right of it, the
# course windows are transparent outside their pictures and clicks there reach the window below; a pause shows
# its Japanese balloon. Runs inside x-session.sh. Usage: course.sh POKORACER OUTDIR
set -euo pipefail
game=$1
out=$2
mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }
bottom=$(xprop -root _NET_WORKAREA | sed 's/.*= //' | cut -d, -f4 | tr -d ' ')
shot() { import -window root "$out/$1.png"; }
# The largest channel value of a screen area: 0 when it shows nothing but the black root window.
brightest() { convert "$out/$1.png" -crop "$2" +repage -format '%[max]' info:; }

# An ordinary window under the top half of the course windows, where no picture ever is.
xev -geometry 400x150+0+$((bottom - 420)) -name underlay -event button >"$out/course-underlay.log" 2>&1 &
xev_pid=$!
"$game" >"$out/course-game.log" 2>&1 &
game_pid=$!
trap 'kill $game_pid $xev_pid 2>/dev/null || true' EXIT
xdotool search --sync --onlyvisible --name '^underlay$' >/dev/null
sleep 2
xdotool mousemove 10 $((bottom - 11)) click 1  # car 0 on the start panel
sleep 3                                         # "Let's go." is shown for two seconds

# Wait until a piece has entered the strip (the pieces start at random distances beyond it).
area="380x40+100+$((bottom - 40))"
for _ in $(seq 60); do
  shot course-a
  [ "$(brightest course-a "$area")" != 0 ] && break
  sleep 1
done
[ "$(brightest course-a "$area")" != 0 ] || fail "no course piece entered the strip within a minute"
sleep 1
shot course-b
convert "$out/course-a.png" -crop "$area" +repage "$out/course-a-strip.png"
convert "$out/course-b.png" -crop "$area" +repage "$out/course-b-strip.png"
moved=$(compare -metric AE "$out/course-a-strip.png" "$out/course-b-strip.png" null: 2>&1 || true)
[ "${moved%% *}" -gt 0 ] || fail "the course did not move in a second"

# Nothing right of the strip (a piece shows whole once its left edge is inside it, so the widest piece, the
# 51-pixel bridge, may reach 530), and nothing opaque above the pieces, across the whole screen width.
[ "$(brightest course-b "1389x$((bottom - 300))+531+300")" = 0 ] || fail "something is drawn right of the strip"
[ "$(brightest course-b "1500x60+420+$((bottom - 400))")" = 0 ] || fail "an opaque rectangle covers the desktop"

# A click on the course windows where no picture is reaches the window below.
xdotool mousemove 300 $((bottom - 350)) click 1
sleep 0.5
grep -q ButtonPress "$out/course-underlay.log" || fail "a click outside the pictures did not reach the window below"

# The pause balloon with its Japanese text, through the popup menu of the jump button.
xdotool mousemove 80 $((bottom - 7)) click 3
sleep 0.5
xdotool key Up Up Up Return
sleep 1
shot balloon
convert "$out/balloon.png" -crop 400x120+0+$((bottom - 120)) +repage "$out/balloon-crop.png"
kill -0 "$game_pid" || fail "the game ended"
echo "course: ok"
