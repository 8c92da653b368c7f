#!/usr/bin/env bash
# Runs shellcheck (with the repository's .shellcheckrc) on every shell script the repository tracks: the .sh and
# .bash files and every file that starts with a shell's #! line.
set -euo pipefail
cd "$1"
mapfile -t scripts < <({ git ls-files '*.sh' '*.bash'; git ls-files -z | xargs -0 grep -lE '^#!.*\b(ba)?sh\b' || true; } |
                       sort -u)
if [ "${#scripts[@]}" -eq 0 ]; then
  echo "shellcheck: no shell scripts found under $1"
  exit 1
fi
shellcheck -x "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts clean"
