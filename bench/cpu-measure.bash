# The CPU measurement shared by the benchmark scripts (sourced, not run).

# measure_cpu PID SECONDS NAME: prints the process's and the X server's CPU (% of one core) over SECONDS and the
# process's peak resident memory.
measure_cpu() {
  local pid=$1 seconds=$2 name=$3
  local hz xserver game_before x_before start game_after x_after end rss
  hz=$(getconf CLK_TCK)
  xserver=$(pgrep -n -f "Xvfb $DISPLAY " || pgrep -n Xvfb)
  game_before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  x_before=$(awk '{print $14 + $15}' "/proc/$xserver/stat")
  start=$(date +%s.%N)
  sleep "$seconds"
  game_after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  x_after=$(awk '{print $14 + $15}' "/proc/$xserver/stat")
  end=$(date +%s.%N)
  rss=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  awk -v g=$((game_after - game_before)) -v x=$((x_after - x_before)) -v hz="$hz" \
      -v s="$start" -v e="$end" -v rss="$rss" -v name="$name" 'BEGIN {
    wall = e - s
    printf "%s: %.2f %% of one core; X server: %.2f %%; peak RSS %.1f MB (%.0f s)\n",
           name, 100 * g / hz / wall, 100 * x / hz / wall, rss / 1024, wall
  }'
}
