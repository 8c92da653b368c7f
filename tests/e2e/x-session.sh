#!/usr/bin/env bash
# Runs a command inside a private X session: Xvfb, a window manager and a tint2 panel at the bottom of the primary
# monitor. Every server started here is stopped by its PID on exit. The X server picks a free display number itself
# (-displayfd), so sessions started side by side, by the tests or by anything else on the machine, never meet; the
# session's folder (under E2E_SESSION_ROOT when set, else TMPDIR) holds its HOME and XDG folders, so nothing of a run
# lands in the user's home.
# Usage: x-session.sh [--xft-dpi DPI] [--wm openbox|fluxbox|i3|icewm|xfwm4|none] [--monitors one|two] [--compositor]
#                     [--server xvfb|tigervnc] [--size WIDTHxHEIGHT] [--depth 24|16|8] COMMAND [ARGS...]
# --xft-dpi sets the desktop's Xft.dpi resource before anything starts (144 is a 150 % desktop); without it the
#   server has no Xft.dpi and Qt takes 96 dpi.
# --wm chooses the window manager (openbox by default), each with a home and configuration of its own in the
#   session's folder; with none there is no window manager and no panel either (tint2 waits for one).
# --monitors two makes one 3840x1080 screen of two RandR monitors side by side, the primary one on the RIGHT, and
#   puts the panel on the primary monitor only; one (the default) is a single 1920x1080 monitor.
# --server tigervnc runs Xtigervnc in place of Xvfb: an X server whose resolution xrandr can change while it runs
#   (Xvfb refuses new modes); no VNC port is opened. --size gives the single monitor's size (1920x1080 by default).
# --compositor tells programs that a compositing manager shows the screen: compositor_claim (E2E_COMPOSITOR_CLAIM)
#   owns the selection _NET_WM_CM_S0 from before the window manager starts; the X server composites windows with
#   alpha itself, as without it.
# --depth gives the screen 16 bits a pixel (TrueColor) or 8 (PseudoColor) instead of 24.
# The command gets, besides DISPLAY:
#   E2E_COMPOSITED  yes with --compositor, no without
#   E2E_SESSION_DIR  the session's folder; tests/e2e/window-manager.sh, sourced, restarts the window manager
#   E2E_XVFB_PID  the X server's process id (a test may kill it; the session's end copes)
#   E2E_WM, E2E_WM_COMMAND, E2E_WM_PID  the window manager, its command line and the process started with the session
#   E2E_PRIMARY_X, E2E_PRIMARY_Y, E2E_PRIMARY_WIDTH, E2E_PRIMARY_HEIGHT  the primary monitor
#   E2E_SECONDARY  "X Y WIDTH HEIGHT" of the other monitor, empty with one monitor
#   E2E_PANEL_TOP  the top edge of the panel on the primary monitor (its bottom when there is no panel): the bottom
#                  of that monitor's own work area
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

xft_dpi=
export E2E_WM=openbox
monitors=one
server=xvfb
single_size=1920x1080
depth=24
export E2E_COMPOSITED=no
while [ $# -gt 0 ]; do
  case "$1" in
    --compositor) E2E_COMPOSITED=yes; shift ;;
    --xft-dpi) xft_dpi=$2; shift 2 ;;
    --wm) E2E_WM=$2; shift 2 ;;
    --monitors) monitors=$2; shift 2 ;;
    --server) server=$2; shift 2 ;;
    --size) single_size=$2; shift 2 ;;
    --depth) depth=$2; shift 2 ;;
    --) shift; break ;;
    *) break ;;
  esac
done
case "$monitors" in
  one) screen_size=$single_size ;;
  two) screen_size=3840x1080 ;;
  *) echo "x-session: --monitors is one or two, not '$monitors'" >&2; exit 2 ;;
esac
fail_session() {
  echo "x-session: $*" >&2
  exit 1
}

export E2E_SESSION_DIR
session_root=${E2E_SESSION_ROOT:-${TMPDIR:-/tmp}}
mkdir -p "$session_root"
E2E_SESSION_DIR=$(mktemp -d "$session_root/x-session.XXXXXX")
# shellcheck source=window-manager.sh
source "$here/window-manager.sh"
# The session's programs, the game and the test keep their settings, caches and runtime files here.
mkdir -p "$E2E_SESSION_DIR/home" "$E2E_SESSION_DIR/runtime" "$E2E_SESSION_DIR/tmp"
chmod 0700 "$E2E_SESSION_DIR/runtime"
# Its temporary folder is one like /tmp: a test may run the game as another user in a folder made there.
chmod 0711 "$E2E_SESSION_DIR"
chmod 1777 "$E2E_SESSION_DIR/tmp"
export HOME=$E2E_SESSION_DIR/home XDG_CONFIG_HOME=$E2E_SESSION_DIR/home/.config
export XDG_DATA_HOME=$E2E_SESSION_DIR/home/.local/share XDG_CACHE_HOME=$E2E_SESSION_DIR/home/.cache
export XDG_RUNTIME_DIR=$E2E_SESSION_DIR/runtime TMPDIR=$E2E_SESSION_DIR/tmp

pids=()
cleanup() {
  local pid stopping=()
  pid=$(wm_pid)
  [ -z "$pid" ] || stopping+=("$pid")
  stopping+=("${pids[@]}")
  for pid in "${stopping[@]}"; do kill "$pid" 2>/dev/null || true; done
  # The test's own leftovers: what it started in the background and did not end.
  for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
  # The window manager is no job of this shell (a restarted one is not even its child): its end is watched.
  for pid in "${stopping[@]}"; do
    wait_process_end "$pid" 5 || kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  remove_server_files
  rm -rf "$E2E_SESSION_DIR"
}

# An X server that was killed (a display-loss test does it) leaves its lock and socket behind: they are removed once
# the server has ended, if the lock is still this server's.
number=
xvfb_pid=
remove_server_files() {
  [ -n "$number" ] && [ -n "$xvfb_pid" ] || return 0
  process_alive "$xvfb_pid" && return 0
  [ -e "/tmp/.X$number-lock" ] || return 0
  if [ "$(tr -d ' ' <"/tmp/.X$number-lock" 2>/dev/null)" = "$xvfb_pid" ]; then
    rm -f "/tmp/.X$number-lock" "/tmp/.X11-unix/X$number"
  fi
}
trap cleanup EXIT

# The server writes its display number to the pipe once it takes connections.
mkfifo "$E2E_SESSION_DIR/display-number"
case "$server" in
  xvfb) Xvfb -displayfd 3 -screen 0 "${screen_size}x$depth" -nolisten tcp -noreset 3>"$E2E_SESSION_DIR/display-number" \
          >"$E2E_SESSION_DIR/xvfb.log" 2>&1 & ;;
  tigervnc) Xtigervnc -displayfd 3 -geometry "$screen_size" -depth "$depth" -rfbport -1 -SecurityTypes None -nolisten tcp \
              -noreset 3>"$E2E_SESSION_DIR/display-number" >"$E2E_SESSION_DIR/xvfb.log" 2>&1 & ;;
  *) fail_session "--server is xvfb or tigervnc, not '$server'" ;;
esac
xvfb_pid=$!
pids+=("$xvfb_pid")
export E2E_XVFB_PID=$xvfb_pid
read -r -t 30 number <"$E2E_SESSION_DIR/display-number" || true
[ -n "$number" ] || fail_session "Xvfb did not start within 30 s: $(tail -n 5 "$E2E_SESSION_DIR/xvfb.log")"
export DISPLAY=":$number"

if [ -n "$xft_dpi" ]; then
  echo "Xft.dpi: $xft_dpi" | xrdb -nocpp -merge
fi

if [ "$E2E_COMPOSITED" = yes ]; then
  coproc claim { exec "${E2E_COMPOSITOR_CLAIM:?no compositor_claim: set E2E_COMPOSITOR_CLAIM}"; }
  pids+=("$claim_PID")
  read -r -t 10 -u "${claim[0]}" claimed || true
  [ "${claimed:-}" = claimed ] || fail_session "compositor_claim did not take _NET_WM_CM_S0"
fi

# Two monitors: RandR monitors over the one screen. The right one takes the screen's output, so that the automatic
# monitor of that output (the whole screen) goes away, and is the primary one.
if [ "$monitors" = two ]; then
  output=$(xrandr | awk '$2 == "connected" { print $1; exit }')
  xrandr --setmonitor L 1920/508x1080/286+0+0 none >/dev/null
  xrandr --setmonitor '*R' 1920/508x1080/286+1920+0 "$output" >/dev/null
fi
# "X Y WIDTH HEIGHT" of the monitors, the primary one first.
monitor_list=$(xrandr --listmonitors | awk 'NR > 1 {
  split($3, g, /[\/x+]/); printf "%d %d %d %d %d\n", index($2, "*") == 0, g[5], g[6], g[1], g[3] }' |
  sort -n -k1,1 | cut -d' ' -f2-)
count=$(wc -l <<<"$monitor_list")
expected_count=1
[ "$monitors" = two ] && expected_count=2
[ "$count" = "$expected_count" ] ||
  fail_session "$count RandR monitors instead of $expected_count: $(xrandr --listmonitors)"
read -r E2E_PRIMARY_X E2E_PRIMARY_Y E2E_PRIMARY_WIDTH E2E_PRIMARY_HEIGHT <<<"$(head -n1 <<<"$monitor_list")"
export E2E_PRIMARY_X E2E_PRIMARY_Y E2E_PRIMARY_WIDTH E2E_PRIMARY_HEIGHT
export E2E_SECONDARY=
[ "$count" = 1 ] || E2E_SECONDARY=$(sed -n 2p <<<"$monitor_list")
if [ "$monitors" = two ] && [ "$E2E_PRIMARY_X" != 1920 ]; then
  fail_session "the primary monitor is not the right one: $(xrandr --listmonitors)"
fi

wm_configure
export E2E_WM_COMMAND
E2E_WM_COMMAND=$(wm_command)
wm_start || { tail -n 20 "$E2E_SESSION_DIR/wm.log" >&2; fail_session "$E2E_WM did not start"; }
export E2E_WM_PID
E2E_WM_PID=$(wm_pid)

primary_bottom=$((E2E_PRIMARY_Y + E2E_PRIMARY_HEIGHT))
export E2E_PANEL_TOP=$primary_bottom
if [ "$E2E_WM" != none ]; then
  # tint2 numbers the monitors from the left: the primary one's number puts the panel there alone.
  panel_monitor=all
  if [ "$monitors" = two ]; then
    panel_monitor=$(sort -n -k1,1 -k2,2 <<<"$monitor_list" | awk -v x="$E2E_PRIMARY_X" -v y="$E2E_PRIMARY_Y" \
                      '$1 == x && $2 == y { print NR }')
  fi
  sed "s/^panel_monitor = .*/panel_monitor = $panel_monitor/" /etc/xdg/tint2/tint2rc >"$E2E_SESSION_DIR/tint2rc"
  # shellcheck disable=SC2046 # the settings are words without spaces inside them
  env $(wm_environment) tint2 -c "$E2E_SESSION_DIR/tint2rc" >"$E2E_SESSION_DIR/tint2.log" 2>&1 &
  pids=("$!" "${pids[@]}")
  # The panel stands on the primary monitor's bottom and reserves its strut there alone.
  panel=''
  strut=''
  for _ in $(seq 100); do
    for window in $(xdotool search --onlyvisible --class tint2 2>/dev/null); do
      strut=$(xprop -id "$window" _NET_WM_STRUT_PARTIAL 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
      [ -n "$strut" ] || continue
      read -r _ height x y <<<"$(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4}
        /Absolute upper-left Y/{y=$4} /^  Height/{h=$2} END{print 0, h, x, y}')"
      if [ $((y + height)) = "$primary_bottom" ] && [ "$x" = "$E2E_PRIMARY_X" ]; then
        panel=$window
        break 2
      fi
    done
    sleep 0.1
  done
  [ -n "$panel" ] || fail_session "no tint2 panel came to the primary monitor's bottom; tint2 windows:
$(for w in $(xdotool search --class tint2 2>/dev/null); do xwininfo -id "$w" | grep -E 'Absolute|Width|Height'; done)"
  IFS=, read -r _ _ _ strut_bottom _ _ _ _ _ _ strut_start strut_end <<<"$strut"
  if [ "$strut_start" != "$E2E_PRIMARY_X" ] || [ "$strut_end" != $((E2E_PRIMARY_X + E2E_PRIMARY_WIDTH - 1)) ]; then
    fail_session "the panel's strut covers x $strut_start..$strut_end, not the primary monitor's" \
                 "$E2E_PRIMARY_X..$((E2E_PRIMARY_X + E2E_PRIMARY_WIDTH - 1))"
  fi
  panels=$(xdotool search --onlyvisible --class tint2 2>/dev/null | while read -r w; do
             xprop -id "$w" _NET_WM_STRUT_PARTIAL 2>/dev/null | grep -q '= ' && echo "$w"; done | wc -l)
  [ "$panels" = 1 ] || fail_session "$panels tint2 panels instead of one"
  read -r _ _ _ E2E_PANEL_TOP <<<"$(xwininfo -id "$panel" | awk '/Absolute upper-left Y/{y=$4} END{print 0, 0, 0, y}')"
  [ "$E2E_PANEL_TOP" = $(($(xdpyinfo | awk '/dimensions:/{split($2, d, "x"); print d[2]}') - strut_bottom)) ] ||
    fail_session "the panel's top $E2E_PANEL_TOP does not match its strut of $strut_bottom pixels"
  # Window managers that publish a work area have taken the strut in once it is smaller than the screen.
  if xprop -root _NET_SUPPORTED | grep -q '_NET_WORKAREA'; then
    for _ in $(seq 50); do
      area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= \(.*\)/\1/p' | cut -d, -f4 | tr -d ' ')
      [ -n "$area" ] && [ "$area" -lt "${screen_size#*x}" ] && break
      sleep 0.1
    done
  fi
fi

"$@"
