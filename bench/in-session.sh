#!/usr/bin/env bash
# One side of cpu-compare.sh, inside x-session.sh: brings a program to the state to measure, says so with the file
# DIR/SIDE.ready, waits for DIR/go, measures for SECONDS and leaves "PROCESS% XSERVER% SECONDS [NOTE]" in DIR/SIDE.cpu.
# MODE is idle (the game at its start panel), drive (a game running, its memory left in DIR/memory), jump (a game
# running with the jump button pressed over and over), wine (a game of the Windows build running under Wine: COMMAND
# is pokoracer.exe, then the folder of its Wine prefix; the prefix's wineserver is measured too) or run (any other
# COMMAND).
# Usage: x-session.sh bench/in-session.sh DIR SIDE SECONDS MODE COMMAND [ARGS...]
set -euo pipefail
dir=$1 side=$2 seconds=$3 mode=$4
shift 4
# shellcheck source-path=SCRIPTDIR source=common.bash
# shellcheck source=SCRIPTDIR/common.bash
source "$(cd "$(dirname "$0")" && pwd)/common.bash"

# The other side may be a Wine prefix starting for the first time, which takes minutes.
wait_for_go() {
  touch "$dir/$side.ready"
  for ((i = 0; ; i++)); do
    [ -e "$dir/go" ] && return 0
    [ -e "$dir/abort" ] && exit 1
    [ "$i" -lt 3600 ] || fail "no go within 360 s of being ready"
    sleep 0.1
  done
}

# The managed windows of the session as the window manager lists them on the root window (_NET_CLIENT_LIST), in
# `clients`: one xprop, told by the X server of each change of the list, prints it anew, so the jumping learns of the
# game-over prompt without a request to the X server per jump (a search of the window tree after each jump cost the
# game's X server about 0.4 % of a core, half of what was measured).
watch_client_list() {
  coproc client_list { exec stdbuf -oL xprop -root -spy _NET_CLIENT_LIST 2>/dev/null; }
  # shellcheck disable=SC2154  # bash sets client_list_PID for the coproc
  client_list_pid=$client_list_PID
  # The game's own trap (launch_game's) widened to the watcher.
  trap 'kill "$client_list_pid" 2>/dev/null || true; kill "$pid" 2>/dev/null || true' EXIT
  clients=
  read_client_list 5 || fail "xprop printed no _NET_CLIENT_LIST of the window manager within 5 s"
}

# Takes in what xprop has printed since the last call, waiting up to SECONDS for the first list (0: none); fails when
# nothing came.
read_client_list() {
  local line wait=$1 got=1
  [ "$wait" != 0 ] || wait=0.001
  while IFS= read -r -t "$wait" -u "${client_list[0]}" line; do
    # "_NET_CLIENT_LIST(WINDOW): window id # 0x400005, 0x800007"
    clients=${line#*#}
    clients=${clients//,/}
    got=0 wait=0.001
  done
  return "$got"
}

# Whether the game-over prompt is among the managed windows (then `prompt` holds its id). Each window's role is
# asked once: the list holds a handful of windows and changes only when one comes or goes.
declare -A role_by_window=()
prompt_listed() {
  local id
  prompt=
  for id in $clients; do
    [ -n "${role_by_window[$id]:-}" ] || role_by_window[$id]="role:$(role_of "$id")"
    [ "${role_by_window[$id]}" = role:prompt ] && { prompt=$id; return 0; }
  done
  return 1
}

# Answers the game-over prompt with Return (its default button, Yes): a new game starts at once with the same car, so
# the jumping goes on without a trip through the start panel. The key goes to the prompt's window itself, which
# takes no focus until clicked. Fails when the prompt is still open after 5 s or no new game came: the rest of the
# run would measure a game standing at its prompt.
answer_prompt() {
  local i found
  # The prompt closes on the key's press, before xdotool sends its release to the window, which then fails with
  # BadWindow: xdotool's status says nothing, the prompt's closing does.
  xdotool key --window "$prompt" Return 2>/dev/null || true
  for ((i = 0; i < 50; i++)); do
    read_client_list 0.1 || true
    [[ " $clients " == *" $prompt "* ]] || break
  done
  [[ " $clients " != *" $prompt "* ]] ||
    fail "the game-over prompt (window $prompt) stayed open 5 s after Return: the run measured a game at its prompt"
  # The new game's windows are found by role once per game, not once per jump.
  found=$(find_window jump-button 10) || fail "no new game (no jump button) after the game-over prompt was answered"
  read -r _ jump_x jump_y <<<"$found"
  refills=$((refills + 1))
}

# Holds the left button on the jump button for 1.5 s, releases it, and again, until SECONDS have passed; counts the
# jumps and the games that ended on an empty tank. An empty tank ends the game and its prompt asks whether to drive
# on: it is looked for after each jump and through the last stretch of the run, and answered.
jump_for() {
  local end=$(($(date +%s%N) + $1 * 1000000000)) left
  jumps=0 refills=0
  watch_client_list
  while left=$((end - $(date +%s%N))) && [ "$left" -gt 0 ]; do
    if [ "$left" -gt 1700000000 ]; then
      xdotool mousemove $((jump_x + 8)) $((jump_y + 49)) mousedown 1
      sleep 1.5
      xdotool mousemove $((jump_x + 8)) $((jump_y + 49)) mouseup 1
      jumps=$((jumps + 1))
    fi
    read_client_list 0 || true
    if prompt_listed; then answer_prompt; fi
    sleep 0.1
  done
  # A prompt that opened in the last tenth of a second is still answered, so the run never ends at one unseen.
  read_client_list 0 || true
  if prompt_listed; then answer_prompt; fi
  kill "$client_list_pid" 2>/dev/null || true
}

# The wineserver that serves the Wine prefix in folder $1: the one working in the prefix's server folder, named
# server-DEVICE-INODE after the prefix (in a temporary folder of Wine's choosing).
wineserver_pid() {
  local server p
  server=$(printf 'server-%x-%x' "0x$(stat -c %D "$1")" "$(stat -c %i "$1")")
  for p in $(pgrep -x wineserver64; pgrep -x wineserver); do
    [ "$(basename "$(readlink "/proc/$p/cwd")")" = "$server" ] && { echo "$p"; return 0; }
  done
  fail "no wineserver serves the prefix $1"
}

# wine_driving POKORACER_EXE WINE_DIR: the Windows build under Wine in its own prefix in WINE_DIR, driving like
# start_driving; the game's process id goes to `pid`, the prefix's wineserver's to `server_pid`.
wine_driving() {
  local found
  wine_run="$bench_dir/../tests/wine/run-under-wine.sh" wine_dir=$2 pid=
  "$wine_run" --prepare "$2"
  cp "$1" "$dir/pokoracer.exe"
  POKORACER_WINE_DISPLAY=$DISPLAY POKORACER_WINE_BUILD_DIR=$2 "$wine_run" "$dir/pokoracer.exe" >/dev/null 2>&1 &
  wrapper_pid=$!
  # The prefix's wineserver is ended before the wrapper is waited for: it ends the game also when its process id was
  # never learnt (no start panel came), which would leave the wrapper waiting on it.
  trap 'kill "$pid" 2>/dev/null || true; "$wine_run" --stop "$wine_dir"; wait "$wrapper_pid" 2>/dev/null || true' EXIT
  # Wine's process is the wrapper's child; its windows name it. Their roles are read through window_roles.exe.
  role_lister=(env POKORACER_WINE_DISPLAY="$DISPLAY" POKORACER_WINE_BUILD_DIR="$2" "$wine_run"
               "$(dirname "$1")/platform/window_roles.exe")
  found=$(find_window start-panel 30) || fail "no start panel of $1 within 30 s"
  read -r found _ <<<"$found"
  pid=$(xprop -id "$found" _NET_WM_PID | sed -n 's/.* = //p')
  server_pid=$(wineserver_pid "$2/wine-prefix")
  read -r _ _ panel_x panel_y <<<"$(geometry "$found")"
  xdotool mousemove $((panel_x + 11)) $((panel_y + 11)) click 1
  find_window car 10 >/dev/null || fail "no car appeared after the click on car 0"
  wait_until 2 find_balloon >/dev/null || true
  wait_gone balloon 5 || fail "the greeting stayed"
  xdotool mousemove 960 100
}

note=
server_pid=
case "$mode" in
  idle)
    launch_game "$1"
    xdotool mousemove 960 100
    sleep 3
    ;;
  drive | jump) start_driving "$1" ;;
  wine) wine_driving "$1" "$2" ;;
  run)
    "$@" >/dev/null 2>&1 &
    pid=$!
    trap 'kill "$pid" 2>/dev/null || true' EXIT
    sleep 3  # to start up and settle
    kill -0 "$pid" 2>/dev/null || fail "$1 ended during its start"
    ;;
  *) fail "unknown mode $mode" ;;
esac

wait_for_go
measure_begin "$pid"
[ -z "$server_pid" ] || server_ns=$(cpu_ns "$server_pid")
if [ "$mode" = jump ]; then jump_for "$seconds"; else sleep "$seconds"; fi
result=$(measure_end)
if [ -n "$server_pid" ]; then
  note=$(awk -v t=$(($(cpu_ns "$server_pid") - server_ns)) -v s="${result##* }" \
           'BEGIN { printf "wineserver %.3f %%", 100 * t / 1e9 / s }')
fi

case "$mode" in
  idle) find_window start-panel 0 >/dev/null || fail "the start panel was gone at the end of the measurement" ;;
  wine) find_window car 0 >/dev/null || fail "the game was no longer running at the end of the measurement" ;;
  drive)
    find_window car 0 >/dev/null || fail "the game was no longer running at the end of the measurement"
    "$bench_dir/memory-breakdown.sh" "$pid" >"$dir/memory"
    ;;
  jump) note="$jumps jumps, $refills games ended on an empty tank, answered Yes and drove on"
    ;;
esac
echo "$result $note" >"$dir/$side.cpu"
