#!/usr/bin/env bash
# The Windows build's end-to-end scripts share this, sourced after harness.sh: Wine in a prefix of its own in
# `wine_dir` (made once; its wineserver alone is ended at the end), the windows' roles as the program publishes them
# on Windows (see role_lister in harness.sh), and the program started under Wine until its start panel shows.
# A script sets `here`, `wine_dir`, `out`, `name` and `folder` before it calls prepare_wine.
# shellcheck disable=SC2154  # here, wine_dir, out, name and folder come from the script that sources this file

pid=
wrapper_pid=
role_lister=(env POKORACER_WINE_DISPLAY="$DISPLAY" POKORACER_WINE_BUILD_DIR="$wine_dir"
             "$here/../wine/run-under-wine.sh" "${E2E_WINDOW_ROLES:?no window_roles.exe: set E2E_WINDOW_ROLES}")
finish_wine() {
  stop_game
  [ -z "$wrapper_pid" ] || wait "$wrapper_pid" 2>/dev/null || true
  "$here/../wine/run-under-wine.sh" --stop "$wine_dir"
}

# Makes (or finds) the prefix and starts a first program in it, before the clock of the game starts: a program's
# first start in a prefix brings up its wineserver and system processes, which takes seconds of its own.
prepare_wine() {
  trap finish_wine EXIT
  "$here/../wine/run-under-wine.sh" --prepare "$wine_dir"
  "${role_lister[@]}" >/dev/null || fail "window_roles.exe did not run under Wine"
}

# Starts EXE under Wine, its output in the run's log, and waits up to 30 s for its start panel: sets `start` to the
# start panel's window and `pid` to Wine's process (the wrapper's child, which its windows name in _NET_WM_PID).
start=
launch_under_wine() {
  POKORACER_WINE_DISPLAY=$DISPLAY POKORACER_WINE_BUILD_DIR=$wine_dir \
    "$here/../wine/run-under-wine.sh" "$1" >"$out/$name.log" 2>&1 &
  wrapper_pid=$!
  wait_until 30 start_panel_up || fail "no start panel within 30 s"
  pid=$(xprop -id "$start" _NET_WM_PID | sed -n 's/.* = //p')
  [ -n "$pid" ] || fail "the start panel names no process"
}
start_panel_up() {
  start=$(window_of_role start-panel) && return 0
  kill -0 "$wrapper_pid" 2>/dev/null || fail "the program ended before its start panel showed: $(cat "$out/$name.log")"
  return 1
}
