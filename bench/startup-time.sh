#!/usr/bin/env bash
# The game's start-up: the time from starting the process to its start panel showing (a mapped 81x21 window),
# over RUNS starts in this one X session, each timed with date +%s%N and polled about every 5 ms; prints every
# start and the median. Runs inside x-session.sh. Usage: x-session.sh bench/startup-time.sh RUNS POKORACER
set -euo pipefail
runs=$1 game=$2
# shellcheck source-path=SCRIPTDIR source=common.bash
# shellcheck source=SCRIPTDIR/common.bash
source "$(cd "$(dirname "$0")" && pwd)/common.bash"
[ -x "$game" ] || fail "no game at $game"
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true' EXIT

# Whether a client window (one with a class, unlike the window manager's frames) of 81x21 pixels is mapped. One
# xwininfo over the whole tree finds the window (unmapped ones too), then the cheaper look at that window alone
# tells whether it is mapped.
panel=
panel_shows() {
  [ -n "$panel" ] || panel=$(xwininfo -root -tree | awk '/ 81x21\+/ && /\("/ { print $1; exit }')
  [ -n "$panel" ] && xwininfo -id "$panel" 2>/dev/null | grep -q 'Map State: IsViewable'
}

times=()
for run in $(seq "$runs"); do
  panel=
  start=$(date +%s%N)
  "$game" >/dev/null 2>&1 &
  pid=$!
  until panel_shows; do
    kill -0 "$pid" 2>/dev/null || fail "start $run: the game ended before its start panel showed"
    [ $(($(date +%s%N) - start)) -lt 20000000000 ] || fail "start $run: no start panel within 20 s"
    sleep 0.005
  done
  end=$(date +%s%N)
  owner=$(xprop -id "$panel" _NET_WM_PID | sed -n 's/.*= //p')
  [ "$owner" = "$pid" ] || fail "start $run: the 81x21 window $panel belongs to process ${owner:-?}, not the game"
  times+=($(((end - start) / 1000)))
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=
  # The next start begins on a desktop without the last game's windows.
  for _ in $(seq 100); do
    xwininfo -root -tree | grep -q ' 81x21+' || break
    sleep 0.05
  done
done

printf '%s\n' "${times[@]}" | sort -n | awk -v runs="$runs" '
  { t[NR] = $1 / 1000 }
  END {
    median = NR % 2 ? t[(NR + 1) / 2] : (t[NR / 2] + t[NR / 2 + 1]) / 2
    printf "start-up to the start panel: median %.1f ms over %d starts (fastest %.1f ms, slowest %.1f ms)\n",
           median, runs, t[1], t[NR]
  }'
echo "each start in order (ms): $(printf '%s\n' "${times[@]}" | awk '{ printf "%s%.1f", (NR > 1 ? " " : ""), $1 / 1000 }')"
