#!/usr/bin/env bash
# One game per desktop: a second start while a game runs ends at once, with one line on stderr and a non-zero
# status, and leaves the running game and its start panel as they were; a game killed with SIGKILL does not block
# the next start, nor does one that ended cleanly; of copies started at the same moment exactly one plays. (That
# the claim itself admits one process at a time, also without the time the binary takes to load, claim_race tests.)
# Runs inside x-session.sh. Usage: one-game-per-desktop.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
name=one-game
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

# The game keeps its INI file beside itself: every copy here runs from one temporary folder.
folder=$(mktemp -d)
game=$folder/pokoracer
cp "$binary" "$game"
# Whatever copies still run when the script ends, passed or failed, are killed.
cleanup() {
  local copies
  read -ra copies <<<"$(jobs -p | tr '\n' ' ')"
  if [ "${#copies[@]}" -gt 0 ]; then
    kill -9 "${copies[@]}" 2>/dev/null || true
    wait "${copies[@]}" 2>/dev/null || true
  fi
  rm -rf "$folder"
}
trap cleanup EXIT

# start NAME [held]: starts a copy with its output in OUTDIR/one-game-NAME.{out,err}; its process id lands in
# `pid`. A held copy stops itself before it becomes the game, and `release` lets held copies go on together.
start() {
  if [ "${2:-}" = held ]; then
    (kill -STOP "$BASHPID"; exec "$game") >"$out/one-game-$1.out" 2>"$out/one-game-$1.err" &
  else
    "$game" >"$out/one-game-$1.out" 2>"$out/one-game-$1.err" &
  fi
  pid=$!
}

# release PID...: waits until every one of the processes has stopped, then continues them with one signal each.
release() {
  local each
  for each in "$@"; do
    for _ in $(seq 100); do
      [[ "$(ps -o stat= -p "$each")" == T* ]] && break
      sleep 0.01
    done
  done
  kill -CONT "$@"
}

# refused NAME PID: the copy has ended with a non-zero status, nothing on stdout and one line on stderr saying why.
refused() {
  local copy=$1 status=0 lines
  wait "$2" || status=$?
  [ "$status" != 0 ] || fail "the $copy copy ended with status 0"
  [ ! -s "$out/one-game-$copy.out" ] || fail "the $copy copy printed on stdout: $(cat "$out/one-game-$copy.out")"
  lines=$(wc -l <"$out/one-game-$copy.err")
  [ "$lines" = 1 ] || fail "the $copy copy printed $lines lines on stderr: $(cat "$out/one-game-$copy.err")"
  grep -q "already running on this desktop (DISPLAY=$DISPLAY)" "$out/one-game-$copy.err" ||
    fail "the $copy copy said: $(cat "$out/one-game-$copy.err")"
}

# The mapped windows of the game `pid` as decimal ids, sorted.
game_windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do printf '%d\n' "$id"; done | sort -n
}

# How many start panels the whole display shows, of any process.
panels_on_display() { count_role_on_display start-panel; }

# A second start while the first game waits at its start panel.
start first
first=$pid
found=$(find_window start-panel 10 81 21) || fail "the first game's start panel did not appear"
panel=$(printf '%d' "${found%% *}")
windows_before=$(game_windows)
panel_geometry=$(geometry "$panel")
start second
ended_within "$pid" 10 || fail "a second copy kept running beside the first"
refused second "$pid"
pid=$first
kill -0 "$first" 2>/dev/null || fail "the first game ended when the second copy was started"
[ "$windows_before" = "$panel" ] || fail "the first game showed more than its start panel: $windows_before"
[ "$(game_windows)" = "$windows_before" ] || fail "the first game's windows changed: $windows_before -> $(game_windows)"
[ "$(geometry "$panel")" = "$panel_geometry" ] || fail "the start panel moved: $panel_geometry -> $(geometry "$panel")"
[ "$(panels_on_display)" = 1 ] || fail "$(panels_on_display) start panels on the display"
echo "a second copy ended at once with one line, and the first game went on with its one start panel"

# A game killed with SIGKILL leaves the desktop free.
kill -9 "$first"
wait "$first" 2>/dev/null || true
start after-kill
find_window start-panel 10 >/dev/null || fail "no start panel appeared after the first game was killed"
kill -0 "$pid" 2>/dev/null || fail "the copy started after the kill did not stay up"
echo "a start after SIGKILL of the running game plays"
end_cleanly "$pid" TERM "the game started after the kill"

# Copies started at the same moment, four at a time and five times over: one plays, the others end as a second start
# does. Each round starts after the last round's game ended cleanly, so a clean end must free the desktop, too.
for round in $(seq 5); do
  racers=()
  for copy in a b c d; do
    start "race-$round-$copy" held
    racers+=("$copy:$pid")
  done
  release "${racers[@]#*:}"
  for _ in $(seq 100); do
    running=0
    for racer in "${racers[@]}"; do kill -0 "${racer#*:}" 2>/dev/null && running=$((running + 1)); done
    [ "$running" -le 1 ] && break
    sleep 0.1
  done
  [ "$running" = 1 ] || fail "round $round: $running of the ${#racers[@]} copies kept running"
  for racer in "${racers[@]}"; do
    if kill -0 "${racer#*:}" 2>/dev/null; then survivor=${racer#*:}; else refused "race-$round-${racer%%:*}" "${racer#*:}"; fi
  done
  pid=$survivor
  find_window start-panel 10 >/dev/null || fail "round $round: the copy that plays showed no start panel"
  [ "$(panels_on_display)" = 1 ] || fail "round $round: $(panels_on_display) start panels on the display"
  end_cleanly "$survivor" TERM "the copy that played in round $round"
done
echo "of four copies started together exactly one played, five times over"
