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
ticks_per_second=$(getconf CLK_TCK)
fail() { echo "game-cpu: $*" >&2; exit 1; }

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_rss_kb() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }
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

xserver=$(pgrep -n -f "Xvfb $DISPLAY " || pgrep -n Xvfb)
game_before=$(cpu_ticks "$pid")
x_before=$(cpu_ticks "$xserver")
start=$(date +%s.%N)
sleep "$seconds"
game_after=$(cpu_ticks "$pid")
x_after=$(cpu_ticks "$xserver")
end=$(date +%s.%N)
kill -0 "$pid" 2>/dev/null || fail "the game ended during the measurement"
[ "$(mapped_windows 17x11)" -ge 1 ] || fail "the game was no longer running at the end of the measurement"
rss=$(peak_rss_kb "$pid")
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v g=$((game_after - game_before)) -v x=$((x_after - x_before)) -v hz="$ticks_per_second" \
    -v s="$start" -v e="$end" -v rss="$rss" -v name="$(basename "$game") (a game running)" 'BEGIN {
  wall = e - s
  printf "%s: %.2f %% of one core; X server: %.2f %%; peak RSS %.1f MB (%.0f s)\n",
         name, 100 * g / hz / wall, 100 * x / hz / wall, rss / 1024, wall
}'

if [ $# -gt 0 ]; then
  "$here/cpu-usage.sh" "$seconds" "$@"
fi
