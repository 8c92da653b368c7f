#!/usr/bin/env bash
# The real game binary starts, idles in its loop, and ends cleanly on SIGTERM and on SIGINT.
# Runs inside x-session.sh. Usage: game-lifecycle.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
name=game-lifecycle
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run
folder=$(mktemp -d)
pid=
trap stop_game EXIT

for signal in TERM INT; do
  launch_game "$binary" "$out/game-$signal.log"
  find_window start-panel 10 >/dev/null || fail "no start panel came (SIG$signal run)"
  kill -0 "$pid" 2>/dev/null || fail "the game did not stay up (SIG$signal run)"
  state=$(ps -o stat= -p "$pid")
  end_cleanly "$pid" "$signal" "idling"
  echo "SIG$signal: the game ended cleanly (it was in state '$state' while idling)"
done
shot idle

# A logout while a modal window is open: the popup menu of a running game closes and the program ends.
launch_game "$binary" "$out/game-modal.log"
start_a_game || fail "$start_problem"
open_popup_menu || fail "the popup menu did not open"
end_cleanly "$pid" TERM "with the popup menu open"
echo "SIGTERM with the popup menu open: the game ended cleanly"
end_run
