#!/usr/bin/env bash
# The CPU (% of one core) of the game and of its X server over SECONDS, each in a private X session of its own
# (tests/e2e/x-session.sh: Xvfb 1920x1080, openbox, tint2); MODE is idle (at the start panel), drive (a game running;
# the game's memory is broken down afterwards) or jump (a game running, the jump button pressed over and over).
# With OTHER, that program runs in a second, identical session measured over the same SECONDS, and the ratio
# (game + its X server) / (OTHER + its X server) follows.
# MODE wine drives the game and, in the second session, the Windows build POKORACER_EXE under Wine in a prefix of its
# own in WINE_DIR (its wineserver measured beside it).
# Usage: bench/cpu-compare.sh SECONDS idle|drive|jump POKORACER [OTHER [ARGS...]]
#        bench/cpu-compare.sh SECONDS wine POKORACER POKORACER_EXE WINE_DIR
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: cpu-compare.sh SECONDS idle|drive|jump POKORACER [OTHER [ARGS...]]" >&2; exit 2; }
seconds=$1 mode=$2 game=$3
shift 3
other_mode=run
if [ "$mode" = wine ]; then
  [ $# -eq 2 ] && [ -f "$1" ] || { echo "usage: cpu-compare.sh SECONDS wine POKORACER POKORACER_EXE WINE_DIR" >&2; exit 2; }
  mode=drive
  other_mode=wine
fi
here=$(cd "$(dirname "$0")" && pwd)
session="$here/../tests/e2e/x-session.sh"
fail() { echo "cpu-compare: $*" >&2; exit 1; }
[ -x "$game" ] || fail "no game at $game"
[ $# -eq 0 ] || [ "$other_mode" = wine ] || command -v "$1" >/dev/null || fail "$1 is not installed"

dir=$(mktemp -d)
trap 'touch "$dir/abort"; wait; rm -rf "$dir"' EXIT
if [ "$mode" = jump ]; then
  # The game keeps its high scores beside its executable when it can, and jumping games end on an empty tank: a
  # copy in the scratch folder keeps those scores out of the build's table.
  cp "$game" "$dir/pokoracer"
  game="$dir/pokoracer"
fi

sides=(game)
"$session" "$here/in-session.sh" "$dir" game "$seconds" "$mode" "$game" >"$dir/game.log" 2>&1 &
session_pids=($!)
if [ $# -gt 0 ]; then
  sides+=(other)
  "$session" "$here/in-session.sh" "$dir" other "$seconds" "$other_mode" "$@" >"$dir/other.log" 2>&1 &
  session_pids+=($!)
fi

side_failed() { fail "the $1 side failed: $(tail -n 5 "$dir/$1.log")"; }

# Both sides start measuring together once both are ready.
for ((i = 0; ; i++)); do
  ready=0
  for n in "${!sides[@]}"; do
    if [ -e "$dir/${sides[n]}.ready" ]; then
      ready=$((ready + 1))
    elif ! kill -0 "${session_pids[n]}" 2>/dev/null; then
      side_failed "${sides[n]}"
    fi
  done
  [ "$ready" -eq "${#sides[@]}" ] && break
  [ "$i" -lt 900 ] || fail "the sessions were not ready within 90 s"
  sleep 0.1
done
touch "$dir/go"
for n in "${!sides[@]}"; do
  if ! wait "${session_pids[n]}" || [ ! -s "$dir/${sides[n]}.cpu" ]; then side_failed "${sides[n]}"; fi
done

case "$mode" in
  idle) what="at its start panel" ;;
  drive) what="driving" ;;
  jump) what="jumping" ;;
esac
read -r game_cpu game_x wall note <"$dir/game.cpu"
printf '%s %s: %.2f %% of one core; its X server: %.2f %% (%.1f s)%s\n' "$(basename "$game")" "$what" \
  "$game_cpu" "$game_x" "$wall" "${note:+; $note}"
if [ $# -gt 0 ]; then
  read -r other_cpu other_x other_wall other_note <"$dir/other.cpu"
  printf '%s: %.2f %% of one core; its X server: %.2f %% (%.1f s, at the same time in its own session)%s\n' \
    "$(basename "$1")" "$other_cpu" "$other_x" "$other_wall" "${other_note:+; $other_note}"
  if [ "$other_mode" = wine ]; then
    # Under Wine the wineserver works for the game too: it counts on the game's side of the ratio.
    other_cpu=$(awk -v c="$other_cpu" -v note="$other_note" 'BEGIN { split(note, w, " "); print c + w[2] }')
  fi
  awk -v g="$game_cpu" -v gx="$game_x" -v o="$other_cpu" -v ox="$other_x" -v name="$(basename "$1")" 'BEGIN {
    if (o + ox > 0) printf "ratio (game + its X server) / (%s + its X server): %.2f (%.2f %% / %.2f %%)\n",
                           name, (g + gx) / (o + ox), g + gx, o + ox
    else printf "ratio: %s and its X server used no measurable CPU\n", name
  }'
fi
if [ -s "$dir/memory" ]; then
  echo "memory of the game at the end of the drive:"
  sed 's/^/  /' "$dir/memory"
fi
