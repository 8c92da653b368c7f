#!/usr/bin/env bash
# Runs clang-tidy with the repository's .clang-tidy over the game's own sources (game/, forms/, gamestate/, rgn/ and
# platform/) as the build compiles them, one file per core; any finding fails. Usage: clang-tidy.sh SOURCE BUILD
set -euo pipefail
source_dir=$(cd "$1" && pwd)
build_dir=$(cd "$2" && pwd)
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "clang-tidy: $build_dir/compile_commands.json is missing (CMAKE_EXPORT_COMPILE_COMMANDS)"
  exit 1
fi
folders='game|forms|gamestate|rgn|platform'
pattern="^$source_dir/($folders)/.*\\.cpp\$"
count=$(grep -cE "\"file\": \"$source_dir/($folders)/[^\"]*\\.cpp\"" "$build_dir/compile_commands.json" || true)
if [ "$count" -eq 0 ]; then
  echo "clang-tidy: no sources of game/, forms/, gamestate/, rgn/ or platform/ in $build_dir/compile_commands.json"
  exit 1
fi
# The build's GCC-only warning switches mean nothing to clang; that is no finding.
run-clang-tidy-14 -p "$build_dir" -quiet -j "$(nproc)" -extra-arg=-Wno-unknown-warning-option "$pattern" \
  >"$build_dir/clang-tidy.log" 2>&1 || {
  grep -E 'error:|warning:' "$build_dir/clang-tidy.log" | sort -u
  echo "clang-tidy: findings in the sources above (the whole output is in $build_dir/clang-tidy.log)"
  exit 1
}
echo "clang-tidy: $count sources clean"
