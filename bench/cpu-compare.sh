#!/usr/bin/env bash
# The CPU (% of one core) of the game and of its X server over SECONDS, each in a private X session of its own
# (tests/e2e/x-session.sh: Xvfb 1920x1080, openbox, tint2); MODE is idle (at the start panel), drive (a game running;
# the game's memory is broken down afterwards) or jump (a game running, the jump button pressed over and over).
# With OTHER, that program runs in a second, identical session measured over the same SECONDS, and the ratio
# (game + its X server) / (OTHER + its X server) follows.
# MODE wine drives the game and, in the second session, the Windows build POKORACER_EXE under Wine in a prefix of its
# own in WINE_DIR (its wineserver measured beside it).
# Both sessions, and so everything they start, run on the cores BENCH_CPUS (a taskset list such as 12-14; by default
# the cores this script may run on). BENCH_PIN=shared (the default) puts both sides on all of them, so that whatever
# else wakes on one of those cores disturbs both sides alike; BENCH_PIN=split gives each side a core of its own, the
# first two of them. xpenguins against itself, five runs of 60 s on cores 12-14: 1.02 [0.98–1.09] shared, 0.99
# [0.77–1.10] split.
# With CPU_COMPARE_FIGURES=FILE a line "GAME% GAME_X% OTHER% OTHER_X% RATIO PEAK_RSS_MB" is added to FILE, "-" for
# what was not measured (OTHER% holds the wineserver's share under Wine).
# MODE run starts POKORACER as any other program: `cpu-compare.sh 60 run /usr/games/xpenguins xpenguins`, xpenguins
# against itself, tells how far two identical sides differ (the noise floor of the ratio).
# Usage: bench/cpu-compare.sh SECONDS idle|drive|jump|run POKORACER [OTHER [ARGS...]]
#        bench/cpu-compare.sh SECONDS wine POKORACER POKORACER_EXE WINE_DIR
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: cpu-compare.sh SECONDS idle|drive|jump|run POKORACER [OTHER [ARGS...]]" >&2; exit 2; }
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

# The cores of a taskset list ("12-14,3"), one a line.
list_cpus() {
  local part
  for part in ${1//,/ }; do
    if [[ $part == *-* ]]; then seq "${part%-*}" "${part#*-}"; else echo "$part"; fi
  done
}
cpus=${BENCH_CPUS:-$(taskset -pc $$ | sed 's/.*: //')}
mapfile -t cpu_list < <(list_cpus "$cpus")
game_cpus=$cpus other_cpus=$cpus
case "${BENCH_PIN:-shared}" in
  split)
    if [ "${#cpu_list[@]}" -ge 2 ]; then
      game_cpus=${cpu_list[0]} other_cpus=${cpu_list[1]}
    fi
    ;;
  shared) ;;
  *) fail "BENCH_PIN is split or shared, not '$BENCH_PIN'" ;;
esac

dir=$(mktemp -d)
trap 'touch "$dir/abort"; wait; rm -rf "$dir"' EXIT
if [ "$mode" = jump ]; then
  # The game keeps its high scores beside its executable when it can, and jumping games end on an empty tank: a
  # copy in the scratch folder keeps those scores out of the build's table.
  cp "$game" "$dir/pokoracer"
  game="$dir/pokoracer"
fi

sides=(game)
taskset -c "$game_cpus" "$session" "$here/in-session.sh" "$dir" game "$seconds" "$mode" "$game" >"$dir/game.log" 2>&1 &
session_pids=($!)
if [ $# -gt 0 ]; then
  sides+=(other)
  taskset -c "$other_cpus" "$session" "$here/in-session.sh" "$dir" other "$seconds" "$other_mode" "$@" >"$dir/other.log" 2>&1 &
  session_pids+=($!)
fi

side_failed() { fail "the $1 side failed: $(tail -n 5 "$dir/$1.log")"; }

# Both sides start measuring together once both are ready; a Wine prefix's first start takes minutes.
ready_within=90
[ "$other_mode" != wine ] || ready_within=300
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
  [ "$i" -lt $((ready_within * 10)) ] || fail "the sessions were not ready within $ready_within s"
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
  run) what="running" ;;
esac
read -r game_cpu game_x wall note <"$dir/game.cpu"
printf '%s %s: %.2f %% of one core; its X server: %.2f %% (%.1f s, cores %s)%s\n' "$(basename "$game")" "$what" \
  "$game_cpu" "$game_x" "$wall" "$game_cpus" "${note:+; $note}"
other_cpu=- other_x=- ratio=- peak=-
if [ $# -gt 0 ]; then
  read -r other_cpu other_x other_wall other_note <"$dir/other.cpu"
  printf '%s: %.2f %% of one core; its X server: %.2f %% (%.1f s, at the same time in its own session, cores %s)%s\n' \
    "$(basename "$1")" "$other_cpu" "$other_x" "$other_wall" "$other_cpus" "${other_note:+; $other_note}"
  if [ "$other_mode" = wine ]; then
    # Under Wine the wineserver works for the game too: it counts on the game's side of the ratio.
    other_cpu=$(awk -v c="$other_cpu" -v note="$other_note" 'BEGIN { split(note, w, " "); print c + w[2] }')
  fi
  awk -v g="$game_cpu" -v gx="$game_x" -v o="$other_cpu" -v ox="$other_x" -v name="$(basename "$1")" 'BEGIN {
    if (o + ox > 0) printf "ratio (game + its X server) / (%s + its X server): %.2f (%.2f %% / %.2f %%)\n",
                           name, (g + gx) / (o + ox), g + gx, o + ox
    else printf "ratio: %s and its X server used no measurable CPU\n", name
  }'
  ratio=$(awk -v g="$game_cpu" -v gx="$game_x" -v o="$other_cpu" -v ox="$other_x" \
            'BEGIN { if (o + ox > 0) printf "%.4f", (g + gx) / (o + ox); else print "-" }')
fi
if [ -s "$dir/memory" ]; then
  echo "memory of the game at the end of the drive:"
  sed 's/^/  /' "$dir/memory"
  peak=$(sed -n 's/^peak resident (VmHWM): \([0-9.]*\) MB.*/\1/p' "$dir/memory")
fi
if [ -n "${CPU_COMPARE_FIGURES:-}" ]; then
  echo "$game_cpu $game_x $other_cpu $other_x $ratio ${peak:--}" >>"$CPU_COMPARE_FIGURES"
fi
