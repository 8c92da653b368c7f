#!/usr/bin/env bash
# The window manager ended during a game and started again, as after a crash (SIGKILL) or a restart (SIGTERM): the
# game's windows keep their stacking order above the terminal and stand on one ground line, the car's and the
# course windows' bottoms on the panel's top, and the game drives on.
# Runs inside x-session.sh with a window manager. Usage: wm-restart.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
name=wm-restart-$E2E_WM
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

folder=$(mktemp -d)
pid=
# shellcheck source=SCRIPTDIR/window-manager.sh
source "$(dirname "$0")/window-manager.sh"
trap stop_game EXIT

start_terminal || fail "the terminal did not take the focus"
launch_game "$binary" "$out/$name-game.log"
start_a_game || fail "no game started: $start_problem"
wait_for_stacking 3 "$terminal" >"$folder/faults" || fault "before the restart: $(cat "$folder/faults")"
faults=$(placement_faults)
[ -z "$faults" ] || fault "before the restart: $(tr '\n' ';' <<<"$faults" | sed 's/;$//; s/;/; /g')"
shot before

for signal in TERM KILL; do
  before=$faults_found
  wm_restart "$signal" || fail "$E2E_WM did not start again after SIG$signal"
  # The new window manager has taken the terminal in again.
  terminal_managed() { client_ids | grep -qx "$terminal"; }
  wait_until 5 terminal_managed || fail "the new $E2E_WM did not take the terminal in within 5 s"
  activate_terminal || fail "the terminal did not get the focus back after the restart"
  # The activation raises the terminal; the game answers on its next ticks, which wait_for_stacking waits for, but a
  # check made at once would see the order from before the raise.
  sleep 1
  wait_for_stacking 3 "$terminal" >"$folder/faults" ||
    fault "after $E2E_WM was restarted (SIG$signal): $(cat "$folder/faults")"
  faults=$(placement_faults)
  [ -z "$faults" ] ||
    fault "after $E2E_WM was restarted (SIG$signal): $(tr '\n' ';' <<<"$faults" | sed 's/;$//; s/;/; /g')"
  moves_within 3 || fault "the game stood still after $E2E_WM was restarted (SIG$signal)"
  shot "after-$signal"
  [ "$faults_found" = "$before" ] &&
    say "after SIG$signal and a new $E2E_WM the game's windows kept their order and their ground line, and it drove on"
done

[ "$faults_found" = 0 ] || echo "$name: $faults_found checks failed" >&2
end_run
