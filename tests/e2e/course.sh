#!/usr/bin/env bash
# A game on a real X server: the course scrolls inside the 480-pixel strip, nothing is drawn right of it, the
# course windows are transparent outside their pictures and clicks there reach the window below; a pause shows
# its Japanese balloon. Runs inside x-session.sh. Usage: course.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
name=course
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run
bottom=$(xprop -root _NET_WORKAREA | sed 's/.*= //' | cut -d, -f4 | tr -d ' ')
# The screenshots compared here are read back by name.
snap() { import -window root "$out/$1.png"; }
# The largest channel value of a screen area: 0 when it shows nothing but the black root window.
brightest() { convert "$out/$1.png" -crop "$2" +repage -format '%[max]' info:; }

# An ordinary window under the top half of the course windows, where no picture ever is.
xev -geometry 400x150+0+$((bottom - 420)) -name underlay -event button >"$out/course-underlay.log" 2>&1 &
xev_pid=$!
side_pids+=("$xev_pid")
folder=$(mktemp -d)
trap stop_game EXIT
xdotool search --sync --onlyvisible --name '^underlay$' >/dev/null
launch_game "$binary" "$out/course-game.log"
start_a_game || fail "$start_problem"

# Wait until a piece has entered the strip (the pieces start at random distances beyond it).
area="380x40+100+$((bottom - 40))"
piece_in_strip() { snap course-a && [ "$(brightest course-a "$area")" != 0 ]; }
wait_until 60 piece_in_strip || fail "no course piece entered the strip within a minute"
convert "$out/course-a.png" -crop "$area" +repage "$out/course-a-strip.png"
course_moved() {
  snap course-b
  convert "$out/course-b.png" -crop "$area" +repage "$out/course-b-strip.png"
  moved=$(compare -metric AE "$out/course-a-strip.png" "$out/course-b-strip.png" null: 2>&1 || true)
  [ "${moved%% *}" -gt 0 ]
}
wait_until 5 course_moved || fail "the course did not move in five seconds"

# Nothing right of the strip (a piece shows whole once its left edge is inside it, so the widest piece, the
# 51-pixel bridge, may reach 530), and nothing opaque above the pieces, across the whole screen width.
[ "$(brightest course-b "1389x$((bottom - 300))+531+300")" = 0 ] || fail "something is drawn right of the strip"
[ "$(brightest course-b "1500x60+420+$((bottom - 400))")" = 0 ] || fail "an opaque rectangle covers the desktop"

# A click on the course windows where no picture is reaches the window below.
xdotool mousemove 300 $((bottom - 350)) click 1
wait_until 5 grep -q ButtonPress "$out/course-underlay.log" || fail "a click outside the pictures did not reach the window below"

# The pause balloon with its Japanese text, through the popup menu of the jump button.
open_popup_menu || fail "the popup menu did not open"
xdotool key Up Up Up Return
wait_until 5 find_balloon >/dev/null || fail "no balloon came with the pause"
wait_until 5 balloon_painted || fail "the pause balloon did not show its text"
snap balloon
convert "$out/balloon.png" -crop 400x120+0+$((bottom - 120)) +repage "$out/balloon-crop.png"
kill -0 "$pid" || fail "the game ended"
end_run
