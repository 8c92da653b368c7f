#!/usr/bin/env bash
# Runs one comparison of cpu-compare.sh RUNS times in a row and prints, besides each run's figures, the median and the
# spread [lowest–highest] of the ratio and of each side's CPU (and of the game's peak resident memory when it drove):
# one run is no figure, xpenguins against itself varies by about a fifth from run to run.
# With BENCH_SUMMARY=FILE the medians also go to FILE as one line "LABEL<TAB>FIGURES", for run-benchmarks' table.
# Usage: bench/cpu-repeat.sh RUNS SECONDS MODE POKORACER [OTHER [ARGS...]]  (the arguments of cpu-compare.sh after RUNS)
set -euo pipefail
[ $# -ge 4 ] || { echo "usage: cpu-repeat.sh RUNS SECONDS idle|drive|jump|wine POKORACER [OTHER [ARGS...]]" >&2; exit 2; }
runs=$1 mode=$3
shift
[[ $runs =~ ^[1-9][0-9]*$ ]] || { echo "cpu-repeat: RUNS is a count of runs, not '$runs'" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
figures=$(mktemp) output=$(mktemp)
trap 'rm -f "$figures" "$output"' EXIT

# Each run's figures; where a drive's memory went is shown for the last run alone.
for ((run = 1; run <= runs; run++)); do
  echo "-- run $run of $runs"
  CPU_COMPARE_FIGURES=$figures "$here/cpu-compare.sh" "$@" >"$output" || { cat "$output"; exit 1; }
  sed '/^memory of the game/,$d' "$output"
done
sed -n '/^memory of the game/,$p' "$output"
[ "$(wc -l <"$figures")" = "$runs" ] || { echo "cpu-repeat: $(wc -l <"$figures") of $runs runs gave figures" >&2; exit 1; }

# "MEDIAN [LOWEST–HIGHEST]" of column COLUMN, with FORMAT for each number; under Wine the ratio is turned over (the
# Windows build's side over the Linux build's).
spread() {
  awk -v c="$1" -v invert="$3" '$c != "-" { print (invert ? 1 / $c : $c) }' "$figures" | sort -g |
    awk -v f="$2" '{ v[NR] = $1 } END {
      if (NR == 0) { print "-"; exit }
      m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf f " [" f "–" f "]\n", m, v[1], v[NR] }'
}
game=$(basename "$3")
other=${4:+$(basename "$4")}
invert=0
case "$mode" in
  idle) label="idle: $game at its start panel" ;;
  drive) label="driving: $game against ${other:-nothing}" ;;
  jump) label="jumping: $game against ${other:-nothing}" ;;
  wine) label="Wine: $other under Wine against the Linux build"; other="$other under Wine (wineserver included)"
        invert=1 ;;
  run) label="noise floor: $game against ${other:-nothing}" ;;
  *) label="$mode" ;;
esac
echo "-- median of $runs [lowest–highest], % of one core:"
line="$game $(spread 1 %.2f 0), its X server $(spread 2 %.2f 0)"
if [ -n "$other" ]; then
  line+="; $other $(spread 3 %.2f 0), its X server $(spread 4 %.2f 0)"
  if [ "$invert" = 1 ]; then
    line+="; ratio (Wine side + its X) / (Linux side + its X) $(spread 5 %.2f 1)"
  else
    line+="; ratio (game + its X) / (${other} + its X) $(spread 5 %.2f 0)"
  fi
fi
[ "$(spread 6 %.1f 0)" = - ] || line+="; peak RSS of the game $(spread 6 %.1f 0) MB"
echo "$line"
[ -z "${BENCH_SUMMARY:-}" ] || printf '%s\t%s\n' "$label" "$line" >>"$BENCH_SUMMARY"
