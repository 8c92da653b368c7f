#!/usr/bin/env bash
# Runs a command with a private X server for the Windows programs that it starts under Wine (the toolkit's tests
# open real windows): Xvfb on a display number it chooses itself, given to run-under-wine.sh in
# POKORACER_WINE_DISPLAY. The server is ended by its process id when the command ends; the command's exit code is
# returned.
#
# usage: with-xvfb.sh COMMAND [ARGUMENTS...]
set -euo pipefail

if [ "$#" -lt 1 ]; then
  echo "usage: $0 COMMAND [ARGUMENTS...]" >&2
  exit 2
fi

display_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; rm -f "$display_file"' EXIT

# Xvfb writes the display number it took once it accepts connections.
for _ in $(seq 100); do
  [ -s "$display_file" ] && break
  if ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "with-xvfb: Xvfb did not start" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$display_file" ]; then
  echo "with-xvfb: Xvfb chose no display within 10 s" >&2
  exit 1
fi

POKORACER_WINE_DISPLAY=":$(head -n 1 "$display_file")"
export POKORACER_WINE_DISPLAY
status=0
"$@" || status=$?
exit "$status"
