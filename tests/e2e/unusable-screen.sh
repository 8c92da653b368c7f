#!/usr/bin/env bash
# The game on an X screen it cannot draw on (8-bit colour maps): it ends within five seconds with status 1 after one
# line on stderr that names the screen's pixels, and maps no window meanwhile; the screen stays as it was.
# Runs inside x-session.sh. Usage: unusable-screen.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
name=unusable-screen
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

folder=$(mktemp -d)
trap stop_game EXIT
# What the screen shows above the panel (whose clock may turn meanwhile), before the start and after the end.
above_panel() { import -window root -crop "${E2E_PRIMARY_WIDTH:?}x${E2E_PANEL_TOP:?}+0+0" +repage "$1"; }
above_panel "$out/$name-before.png"
started=$SECONDS
launch_game "$binary" "$out/$name-game.log"
# Every window of the display mapped while the game runs; none of them may be the game's.
mapped_windows() { stacking_lines | awk '$2 == "viewable" { print $1 }' | sort; }
desktop_windows=$(mapped_windows)
new_windows=
while ! process_ended "$pid" && [ $((SECONDS - started)) -lt 5 ]; do
  new_windows+="$(comm -13 <(echo "$desktop_windows") <(mapped_windows))"$'\n'
  sleep 0.05
done
ended_within "$pid" 0 || fail "the game still runs $((SECONDS - started)) s after its start"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 1 ] || fault "the game ended with status $status, not 1"
new_windows=$(sort -u <<<"$new_windows" | sed '/^$/d' | tr '\n' ' ')
[ -z "$new_windows" ] || fault "windows were mapped while the game ran: $new_windows"
lines=$(wc -l <"$out/$name-game.log")
say "it said ($lines lines): $(cat "$out/$name-game.log")"
[ "$lines" = 1 ] || fault "it wrote $lines lines instead of one"
grep -q '^pokoracer: .*8-bit PseudoColor' "$out/$name-game.log" || fault "its line does not name the screen's 8-bit pixels"
above_panel "$out/$name-after.png"
differing=$(compare -metric AE "$out/$name-before.png" "$out/$name-after.png" null: 2>&1 || true)
say "$differing pixels above the panel changed"
[ "$differing" = 0 ] || fault "$differing pixels above the panel changed"
end_run
