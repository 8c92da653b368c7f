# Helpers shared by the benchmark scripts (sourced, not run) inside tests/e2e/x-session.sh: failing with a message,
# the CPU time of a process and of its X server, and starting the game from its start panel.
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/game-windows.sh
source "$bench_dir/../tests/e2e/game-windows.sh"

fail() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# User plus system CPU time of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null; }

# The Xvfb of this session (x-session.sh starts it as "Xvfb :N ...").
xserver_pid() { pgrep -n -f "^Xvfb $DISPLAY( |\$)" || fail "no Xvfb runs for display $DISPLAY"; }

# measure_begin PID, later measure_end: prints "PROCESS% XSERVER% SECONDS" for the time in between, the CPU in % of
# one core.
measure_begin() {
  measured_pid=$1
  measured_x=$(xserver_pid)
  measured_cpu=$(cpu_ticks "$measured_pid") || fail "process $measured_pid is not running"
  measured_xcpu=$(cpu_ticks "$measured_x")
  measured_start=$(date +%s%N)
}

measure_end() {
  local cpu xcpu end
  cpu=$(cpu_ticks "$measured_pid") || fail "process $measured_pid ended during the measurement"
  xcpu=$(cpu_ticks "$measured_x")
  end=$(date +%s%N)
  awk -v c=$((cpu - measured_cpu)) -v x=$((xcpu - measured_xcpu)) -v hz="$(getconf CLK_TCK)" \
      -v ns=$((end - measured_start)) 'BEGIN {
    s = ns / 1e9
    printf "%.2f %.2f %.1f\n", 100 * c / hz / s, 100 * x / hz / s, s
  }'
}

# launch_game POKORACER: starts the game (its process id in `pid`, killed when the script exits) and waits for the
# start panel; its place goes to panel_x and panel_y.
launch_game() {
  local found
  "$1" >/dev/null 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  found=$(find_window 81 21 15) || fail "the start panel (an 81x21 window of $1) did not appear within 15 s"
  read -r _ panel_x panel_y <<<"$found"
}

# start_driving POKORACER: launches the game, clicks car 0 and returns once the car drives, the pointer away from
# the game's windows; the jump button's place goes to jump_x and jump_y.
start_driving() {
  local found
  launch_game "$1"
  # Car 0's button covers pixels 3 to 19 of the panel in both directions.
  xdotool mousemove $((panel_x + 11)) $((panel_y + 11)) click 1
  found=$(find_window 16 57 10) || fail "no game started after the click on car 0 (no 16x57 jump button)"
  # shellcheck disable=SC2034  # read by the scripts that jump
  read -r _ jump_x jump_y <<<"$found"
  find_window 17 11 5 >/dev/null || fail "no car (a 17x11 window) appeared after the click on car 0"
  # "Let's go." holds the car for two seconds.
  sleep 3
  xdotool mousemove 960 100
}
