#!/usr/bin/env bash
# The X server goes away under the game: the session's Xvfb is killed at one moment of a game, and the game must end
# within a few seconds with status 1 and exactly one line on stderr, without a crash, and leave the high-score file
# beside it byte for byte as it was, with no temporary file beside it.
# MOMENT is when the server goes: "start_panel" (before a game), "driving", "charging" (the left button held on the
# jump button), "menu" (the jump button's popup menu open) or "version" (the modal version dialog open).
# Runs inside x-session.sh, whose Xvfb it kills (E2E_XVFB_PID). Usage: display-loss.sh POKORACER OUTDIR MOMENT
set -euo pipefail
binary=$1
out=$2
moment=$3
name=display-loss-$moment
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

# The game runs in a folder of its own inside the scripts' temporary folder, so that whatever else appears in it is
# the game's doing.
folder=$(mktemp -d)
game=$folder/game
mkdir "$game"
cp "$binary" "$game/pokoracer"
# A table of two entries, as a player's file would have it, in the Windows line ends the game writes.
printf '[Data]\r\nHISCORE1=2024/05/01 12:00:00,812.5\r\nHISCORE2=2024/04/30 09:15:42,96\r\n' >"$game/pokoracer.ini"
cp "$game/pokoracer.ini" "$out/$name-before.ini"
# Qt warns on stderr at its start when the session has no runtime folder: the game gets the session's, so that
# whatever it prints is its own doing.
runtime=$E2E_SESSION_DIR/runtime
core_pattern=$(cat /proc/sys/kernel/core_pattern 2>/dev/null || true)
(cd "$game" && ulimit -c unlimited 2>/dev/null; XDG_RUNTIME_DIR="$runtime" exec ./pokoracer) \
  >"$out/$name.out" 2>"$out/$name.err" &
pid=$!
trap stop_game EXIT

# Brings the game to the moment, then kills the server.
find_window start-panel 10 81 21 >/dev/null || fail "the start panel did not appear"
if [ "$moment" != start_panel ]; then
  start_a_game || fail "$start_problem"
  read -r _ _ jx jy <<<"$(geometry "$jump")"
  case "$moment" in
    driving) moves_within 3 || fail "the game did not drive" ;;
    # The press is held a moment, as a charge is.
    charging) xdotool mousemove $((jx + 8)) $((jy + 49)) mousedown 1 && sleep 0.5 ;;
    menu) open_popup_menu || fail "the popup menu did not open" ;;
    version)
      open_popup_menu || fail "the popup menu did not open"
      # From no selection, Up twice reaches バージョン情報 above 終了. Its client area is 263 x 75 pixels.
      xdotool key Up Up Return
      find_window version-dialog 5 263 75 >/dev/null || fail "the version dialog did not open"
      ;;
    *) fail "unknown moment $moment" ;;
  esac
fi
shot before
kill -0 "$pid" 2>/dev/null || fail "the game ended before the X server did"
# Qt reports client messages it has no use for (openbox sends one as a dialog maps); nothing else is said before.
earlier=$(grep -cv '^qt\.qpa\.xcb: Unhandled client message: ' "$out/$name.err" || true)
[ "$earlier" = 0 ] || fault "the game wrote on stderr before its X server went away: $(cat "$out/$name.err")"
lines_before=$(wc -l <"$out/$name.err")
say "the X server is killed ($moment)"
kill -KILL "${E2E_XVFB_PID:?no X server process id: run inside x-session.sh}"

# The game's end: within five seconds, then its status.
if ! ended_within "$pid" 5; then
  kill -9 "$pid"
  fail "the game was still running five seconds after its X server went away"
fi
status=0
wait "$pid" || status=$?
say "the game ended with status $status; its stderr: $(tr '\n' '|' <"$out/$name.err")"
# A crash ends by a signal, which the shell reports as 128 and the signal's number.
[ "$status" = 1 ] || fault "exit status $status instead of 1"
lines=$(($(wc -l <"$out/$name.err") - lines_before))
[ "$lines" = 1 ] || fault "$lines lines on stderr at the end instead of one: $(tail -n +$((lines_before + 1)) "$out/$name.err")"
# Cores land in the game's folder unless the kernel hands them to a program.
if [ "${core_pattern:0:1}" != '|' ] && compgen -G "$game/core*" >/dev/null; then
  fault "the game left a core dump: $(ls "$game"/core*)"
fi
cmp -s "$out/$name-before.ini" "$game/pokoracer.ini" ||
  fault "the high-score file changed: $(cat -A "$game/pokoracer.ini" 2>&1)"
others=()
for file in "$game"/* "$game"/.[!.]*; do
  [ -e "$file" ] || continue
  case "${file##*/}" in pokoracer | pokoracer.ini | core*) ;; *) others+=("${file##*/}") ;; esac
done
[ "${#others[@]}" = 0 ] || fault "files were left beside the game: ${others[*]}"

end_run
