# Helpers shared by the benchmark scripts (sourced, not run) inside tests/e2e/x-session.sh: the CPU time of a process
# and of its X server, and starting the game from its start panel, on the end-to-end tests' harness (its windows by
# role, its waits and its failures, which name the script and leave a screenshot in the session's folder).
bench_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source-path=SCRIPTDIR source=../tests/e2e/harness.sh
source "$bench_dir/../tests/e2e/harness.sh"
name=$(basename "$0" .sh)
out=${E2E_SESSION_DIR:-${TMPDIR:-/tmp}}

# User plus system CPU time of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null; }

# The CPU time of a process in nanoseconds: the scheduler's run time of each of its threads (the first field of
# /proc/PID/task/*/schedstat), summed. A toy at a few tenths of a percent uses a dozen clock ticks a minute, so
# counting ticks alone would blur a side by a tenth; a thread that ends between two readings is missing from the
# second one. Without schedstat the clock ticks are used.
cpu_ns() {
  local sum
  sum=$(cat "/proc/$1/task/"*/schedstat 2>/dev/null | awk '{ s += $1 } END { if (NR) printf "%.0f", s }')
  if [ -n "$sum" ]; then
    echo "$sum"
  else
    sum=$(cpu_ticks "$1") || return 1
    echo $((sum * 1000000000 / $(getconf CLK_TCK)))
  fi
}

# The Xvfb of this session, as x-session.sh names it.
xserver_pid() { echo "${E2E_XVFB_PID:?no X server process id: run inside x-session.sh}"; }

# measure_begin PID, later measure_end: prints "PROCESS% XSERVER% SECONDS" for the time in between, the CPU in % of
# one core.
measure_begin() {
  measured_pid=$1
  measured_x=$(xserver_pid)
  measured_cpu=$(cpu_ns "$measured_pid") || fail "process $measured_pid is not running"
  measured_xcpu=$(cpu_ns "$measured_x")
  measured_start=$(date +%s%N)
}

measure_end() {
  local cpu xcpu end
  cpu=$(cpu_ns "$measured_pid") || fail "process $measured_pid ended during the measurement"
  xcpu=$(cpu_ns "$measured_x")
  end=$(date +%s%N)
  awk -v c=$((cpu - measured_cpu)) -v x=$((xcpu - measured_xcpu)) -v ns=$((end - measured_start)) 'BEGIN {
    printf "%.3f %.3f %.1f\n", 100 * c / ns, 100 * x / ns, ns / 1e9
  }'
}

# launch_game POKORACER: starts the game (its process id in `pid`, killed when the script exits) and waits for the
# start panel; its place goes to panel_x and panel_y.
launch_game() {
  local found
  "$1" >/dev/null 2>&1 &
  pid=$!
  trap 'kill "$pid" 2>/dev/null || true' EXIT
  found=$(find_window start-panel 15) || fail "the start panel of $1 did not appear within 15 s"
  read -r _ panel_x panel_y <<<"$found"
}

# start_driving POKORACER: launches the game, clicks car 0 and returns once the car drives, the pointer away from
# the game's windows; the jump button's place goes to jump_x and jump_y.
start_driving() {
  local found
  launch_game "$1"
  # Car 0's button covers pixels 3 to 19 of the panel in both directions.
  xdotool mousemove $((panel_x + 11)) $((panel_y + 11)) click 1
  found=$(find_window jump-button 10) || fail "no game started after the click on car 0 (no jump button)"
  # shellcheck disable=SC2034  # read by the scripts that jump
  read -r _ jump_x jump_y <<<"$found"
  find_window car 5 >/dev/null || fail "no car appeared after the click on car 0"
  # "Let's go." holds the car while it shows.
  wait_until 2 find_balloon >/dev/null || true
  wait_gone balloon 5 || fail "the greeting stayed"
  xdotool mousemove 960 100
}
