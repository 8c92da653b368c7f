#!/usr/bin/env bash
# The real game binary starts, idles in its loop, and ends cleanly on SIGTERM and on SIGINT.
# Runs inside x-session.sh. Usage: game-lifecycle.sh POKORACER OUTDIR
set -euo pipefail
game=$1
out=$2
mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }

# end_cleanly PID SIGNAL WHAT: sends the signal and fails unless the game ends within ten seconds with status 0.
end_cleanly() {
  local pid=$1 signal=$2 what=$3 status=0
  kill -s "$signal" "$pid"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    fail "SIG$signal did not end the game ($what)"
  fi
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "SIG$signal ($what): exit status $status"
}

for signal in TERM INT; do
  "$game" >"$out/game-$signal.log" 2>&1 &
  pid=$!
  sleep 2
  kill -0 "$pid" 2>/dev/null || fail "the game did not stay up (SIG$signal run)"
  state=$(ps -o stat= -p "$pid")
  end_cleanly "$pid" "$signal" "idling"
  echo "SIG$signal: the game ended cleanly (it was in state '$state' while idling)"
done
import -window root "$out/game-idle.png"

# A logout while a modal window is open: the popup menu of a running game closes and the program ends.
"$game" >"$out/game-modal.log" 2>&1 &
pid=$!
sleep 2
bottom=$(xprop -root _NET_WORKAREA | sed 's/.*= //' | cut -d, -f4 | tr -d ' ')
xdotool mousemove 10 $((bottom - 11)) click 1  # car 0 on the start panel
sleep 3
xdotool mousemove 80 $((bottom - 7)) click 3    # the jump button's menu
sleep 1
end_cleanly "$pid" TERM "with the popup menu open"
echo "SIGTERM with the popup menu open: the game ended cleanly"
