#!/usr/bin/env bash
# The drawing requests the game sends its X server while a game drives: PutImage requests, their bytes and the
# requests of any kind, a second and a tick (60 ms), counted on the wire by xtrace (Debian package xtrace) between
# the game and the server over SECONDS; run inside tests/e2e/x-session.sh.
# The count starts PAINT_WARMUP seconds (20) after the car drives off; with PAINT_TRACE=FILE the measured requests
# are kept in FILE.
# Usage: tests/e2e/x-session.sh bench/paint-traffic.sh SECONDS POKORACER
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: x-session.sh paint-traffic.sh SECONDS POKORACER" >&2; exit 2; }
seconds=$1 game=$2
# shellcheck source-path=SCRIPTDIR source=common.bash
# shellcheck source=SCRIPTDIR/common.bash
source "$(cd "$(dirname "$0")" && pwd)/common.bash"
command -v xtrace >/dev/null || fail "xtrace is not installed (Debian package xtrace)"

dir=$(mktemp -d)
# xtrace offers the game a display of its own, which it cannot choose itself. The number is claimed as X servers
# claim theirs, by making its lock file, which fails where the file exists: the first from 700 up that no socket
# and no other lock takes. The lock goes with the run.
fake=700
until [ ! -e "/tmp/.X11-unix/X$fake" ] && (set -o noclobber; printf '%10d\n' "$$" >"/tmp/.X$fake-lock") 2>/dev/null; do
  fake=$((fake + 1))
done
trace_pid=
stop_all() {
  [ -z "${pid:-}" ] || kill "$pid" 2>/dev/null || true
  [ -z "$trace_pid" ] || { kill "$trace_pid" 2>/dev/null || true; wait "$trace_pid" 2>/dev/null || true; }
  rm -f "/tmp/.X$fake-lock"
  rm -rf "$dir"
}
trap stop_all EXIT
xtrace -n -d "$DISPLAY" -D ":$fake" -o "$dir/trace" -k >/dev/null 2>&1 &
trace_pid=$!
wait_until 5 test -S "/tmp/.X11-unix/X$fake" || fail "xtrace did not offer display :$fake"

cat >"$dir/game" <<EOF
#!/bin/sh
DISPLAY=:$fake exec "$game"
EOF
chmod +x "$dir/game"
start_driving "$dir/game"
trap stop_all EXIT  # launch_game set a trap of its own
# The course fills the screen over its first seconds.
sleep "${PAINT_WARMUP:-20}"
from=$(stat -c %s "$dir/trace")
sleep "$seconds"
to=$(stat -c %s "$dir/trace")
# With PAINT_TRACE, the requests of the measured seconds are kept there.
[ -z "${PAINT_TRACE:-}" ] || tail -c +"$((from + 1))" "$dir/trace" | head -c "$((to - from))" >"$PAINT_TRACE"
# A request line reads "NNN:<:SEQ: LENGTH: Request(CODE): NAME ...", its length in bytes.
tail -c +"$((from + 1))" "$dir/trace" | head -c "$((to - from))" | awk -v s="$seconds" '
  /:<:[0-9a-f]+: *[0-9]+: .*Request\(/ {
    requests++
    if ($0 ~ /Request\(72\): PutImage/) { split($0, f, ":"); images++; bytes += f[4] + 0 }
  }
  END {
    ticks = s / 0.06
    printf "PutImage: %.0f a second, %.0f bytes each, %.1f KB a second, %.1f a tick; all requests: %.0f a second\n",
           images / s, images ? bytes / images : 0, bytes / s / 1000, images / ticks, requests / s
  }'
