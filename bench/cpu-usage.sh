#!/usr/bin/env bash
# Measures the CPU (% of one core) of a program and of the X server over a period, inside x-session.sh.
# Usage: x-session.sh bench/cpu-usage.sh SECONDS COMMAND [ARGS...]
set -euo pipefail
seconds=$1
shift
ticks_per_second=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
peak_rss_kb() { awk '/VmHWM/ {print $2}' "/proc/$1/status"; }

"$@" >/dev/null 2>&1 &
pid=$!
sleep 3  # let it start up and settle
xserver=$(pgrep -n -f "Xvfb $DISPLAY " || pgrep -n Xvfb)
game_before=$(cpu_ticks "$pid")
x_before=$(cpu_ticks "$xserver")
start=$(date +%s.%N)
sleep "$seconds"
game_after=$(cpu_ticks "$pid")
x_after=$(cpu_ticks "$xserver")
end=$(date +%s.%N)
rss=$(peak_rss_kb "$pid")
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v g=$((game_after - game_before)) -v x=$((x_after - x_before)) -v hz="$ticks_per_second" \
    -v s="$start" -v e="$end" -v rss="$rss" -v name="$(basename "$1")" 'BEGIN {
  wall = e - s
  printf "%s: %.2f %% of one core; X server: %.2f %%; peak RSS %.1f MB (%.0f s)\n",
         name, 100 * g / hz / wall, 100 * x / hz / wall, rss / 1024, wall
}'
