#!/usr/bin/env bash
# Measures the CPU (% of one core) of a program and of the X server over a period, inside x-session.sh.
# Usage: x-session.sh bench/cpu-usage.sh SECONDS COMMAND [ARGS...]
set -euo pipefail
seconds=$1
shift
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=cpu-measure.bash
source "$here/cpu-measure.bash"

"$@" >/dev/null 2>&1 &
pid=$!
sleep 3  # let it start up and settle
measure_cpu "$pid" "$seconds" "$(basename "$1")"
kill "$pid"
wait "$pid" 2>/dev/null || true
