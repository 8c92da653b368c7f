#!/usr/bin/env bash
# The real game binary starts, idles in its loop, and ends cleanly on SIGTERM and on SIGINT.
# Runs inside x-session.sh. Usage: game-lifecycle.sh POKORACER OUTDIR
set -euo pipefail
game=$1
out=$2
mkdir -p "$out"
fail() { echo "FAIL: $*" >&2; exit 1; }

for signal in TERM INT; do
  "$game" >"$out/game-$signal.log" 2>&1 &
  pid=$!
  sleep 2
  kill -0 "$pid" 2>/dev/null || fail "the game did not stay up (SIG$signal run)"
  state=$(ps -o stat= -p "$pid")
  kill -s "$signal" "$pid"
  status=0
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    fail "SIG$signal did not end the game"
  fi
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "SIG$signal: exit status $status"
  echo "SIG$signal: the game ended cleanly (it was in state '$state' while idling)"
done
import -window root "$out/game-idle.png"
