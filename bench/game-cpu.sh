#!/usr/bin/env bash
# Measures the CPU (% of one core) of the game and of the X server while a game runs, and the game's peak memory:
# starts the game, clicks car 0 on the start panel, waits until the car drives, then measures for a period.
# Further arguments name a program to measure the same way in the same session, for comparison.
# Runs inside x-session.sh. Usage: x-session.sh bench/game-cpu.sh SECONDS POKORACER [OTHER [ARGS...]]
set -euo pipefail
seconds=$1
game=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=cpu-measure.bash
source "$here/cpu-measure.bash"
fail() { echo "game-cpu: $*" >&2; exit 1; }

# Mapped windows of the given size in pixels, as "WIDTHxHEIGHT".
mapped_windows() { xwininfo -root -tree | grep -c " $1+" || true; }

"$game" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# The start panel (81x21 pixels) stands at the left end of the work area's bottom.
for _ in $(seq 100); do
  [ "$(mapped_windows 81x21)" -ge 1 ] && break
  sleep 0.1
done
[ "$(mapped_windows 81x21)" -ge 1 ] || fail "the start panel did not show"
IFS=', ' read -r _ area_y _ area_h _ <<<"$(xprop -root _NET_WORKAREA | sed 's/.*= //')"
panel_top=$((area_y + area_h - 21))
# Car 0's button covers pixels 3 to 19 of the panel in both directions.
xdotool mousemove 10 $((panel_top + 10)) click 1
# The game runs once the car (17x11 pixels) shows and the greeting is over.
for _ in $(seq 100); do
  [ "$(mapped_windows 17x11)" -ge 1 ] && break
  sleep 0.1
done
[ "$(mapped_windows 17x11)" -ge 1 ] || fail "no game started after the click on car 0"
xdotool mousemove 960 100  # away from the game windows
sleep 3

measure_cpu "$pid" "$seconds" "$(basename "$game") (a game running)"
kill -0 "$pid" 2>/dev/null || fail "the game ended during the measurement"
[ "$(mapped_windows 17x11)" -ge 1 ] || fail "the game was no longer running at the end of the measurement"
kill "$pid"
wait "$pid" 2>/dev/null || true

if [ $# -gt 0 ]; then
  "$here/cpu-usage.sh" "$seconds" "$@"
fi
