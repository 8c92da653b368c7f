#!/usr/bin/env bash
# Runs a command inside a private X session: Xvfb 1920x1080, openbox and a tint2 panel at the bottom.
# Usage: x-session.sh [--xft-dpi DPI] COMMAND [ARGS...]; every server started here is stopped by its PID on exit.
# --xft-dpi sets the desktop's Xft.dpi resource before anything starts (144 is a 150 % desktop); without it the
# server has no Xft.dpi and Qt takes 96 dpi.
set -euo pipefail

xft_dpi=
if [ "${1:-}" = --xft-dpi ]; then
  xft_dpi=$2
  shift 2
fi

pick_display() {
  local n
  for n in $(seq $((100 + $$ % 400)) 599); do
    if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then
      echo "$n"
      return
    fi
  done
  echo "x-session: no free display number" >&2
  exit 1
}

pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

for attempt in 1 2 3; do
  number=$(pick_display)
  Xvfb ":$number" -screen 0 1920x1080x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$number"
  for _ in $(seq 50); do
    xdpyinfo >/dev/null 2>&1 && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if xdpyinfo >/dev/null 2>&1; then
    pids+=("$xvfb_pid")
    break
  fi
  kill "$xvfb_pid" 2>/dev/null || true
  [ "$attempt" = 3 ] && { echo "x-session: Xvfb did not start" >&2; exit 1; }
done

if [ -n "$xft_dpi" ]; then
  echo "Xft.dpi: $xft_dpi" | xrdb -nocpp -merge
fi

openbox >/dev/null 2>&1 &
pids=("$!" "${pids[@]}")
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
tint2 >/dev/null 2>&1 &
pids=("$!" "${pids[@]}")
# The panel reserves its strut; wait until the work area is smaller than the screen.
for _ in $(seq 50); do
  area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= \(.*\)/\1/p' | cut -d, -f4 | tr -d ' ')
  [ -n "$area" ] && [ "$area" -lt 1080 ] && break
  sleep 0.1
done

"$@"
