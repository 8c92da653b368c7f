#!/usr/bin/env bash
# Fails when a C++ file of the project is not laid out as .clang-format says (clang-format-14 --dry-run --Werror),
# naming each such file. Generated files live in the build folders and are not tracked, so they are never checked.
set -euo pipefail
cd "$1"
mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${#sources[@]}" -eq 0 ]; then
  echo "format: no C++ files found under $1"
  exit 1
fi
unformatted=()
for file in "${sources[@]}"; do
  clang-format-14 --dry-run --Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  echo "format: ${#unformatted[@]} of ${#sources[@]} files differ from .clang-format (clang-format-14 -i FILE lays them out):"
  printf '  %s\n' "${unformatted[@]}"
  exit 1
fi
echo "format: ${#sources[@]} files laid out as .clang-format says"
