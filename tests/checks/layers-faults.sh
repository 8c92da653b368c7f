#!/usr/bin/env bash
# Checks the layer check (layers.sh) itself: on a copy of the tracked tree it passes, and with includes and links
# planted in the copy that run against the layers it fails and names each of them, no more and no fewer.
# Usage: layers-faults.sh SOURCE_ROOT
set -euo pipefail
source_root=$(cd "$1" && pwd)
check=$source_root/tests/checks/layers.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy=$work/tree
out=$work/check.out
mkdir "$copy"
(cd "$source_root" && git ls-files -z | tar --null -T - -cf -) | tar -xf - -C "$copy"
cd "$copy"
git init -q
git add -A

if ! "$check" "$copy" >"$out" 2>&1; then
  echo "layers-faults: the layer check fails on the tree as it is:"
  cat "$out"
  exit 1
fi

# plant_include FILE LINE: LINE goes before the first #include of FILE.
plant_include() {
  sed -i "0,/^#include/s||$2\n#include|" "$1"
  grep -qxF "$2" "$1" || { echo "layers-faults: could not plant $2 in $1"; exit 1; }
}
# The faults, each with the words the check must say about it.
expected=()
plant_include platform/toolkit/Form.h '#include "qt/QtInternal.h"'
expected+=('platform/toolkit/Form.h includes qt/QtInternal.h (platform/qt/QtInternal.h): toolkit may not include backend')
plant_include platform/win32/Regions.h '#include <windows/NativeWindows.h>'
expected+=('platform/win32/Regions.h includes windows/NativeWindows.h (platform/windows/NativeWindows.h): win32 may not include system')
plant_include rgn/mod_RGN_Proc.h '#include <qt/QtInternal.h>'
expected+=('rgn/mod_RGN_Proc.h includes qt/QtInternal.h (platform/qt/QtInternal.h): above platform only its declarations (win32/, toolkit/) are seen, not its backend')
plant_include forms/MainForm.cpp '#include "QtInternal.h"'
expected+=('forms/MainForm.cpp includes QtInternal.h (platform/qt/QtInternal.h): above platform only its declarations (win32/, toolkit/) are seen, not its backend')
plant_include game/MainSource_Car.cpp '#include "posix/RegionEngine.h"'
expected+=('game/MainSource_Car.cpp includes posix/RegionEngine.h (platform/posix/RegionEngine.h): above platform only its declarations (win32/, toolkit/) are seen, not its system')
plant_include gamestate/GameShared.h '#include "MainSource.h"'
expected+=('gamestate/GameShared.h includes MainSource.h (game/MainSource.h): gamestate may not include game')
plant_include game/MainSource_Fuel.cpp '#include "testing/VirtualClock.h"'
expected+=('game/MainSource_Fuel.cpp includes the test hook platform/testing/VirtualClock.h')
plant_include rgn/mod_RGN_Proc_Shape.cpp '#include "mod_RGN_UserFunction.h"'
expected+=('rgn/mod_RGN_Proc_Shape.cpp includes the facade mod_RGN_UserFunction.h')
plant_include platform/posix/WholeFile.cpp '#include "windows/NativeWindows.h"'
expected+=('platform/posix/WholeFile.cpp includes windows/NativeWindows.h (platform/windows/NativeWindows.h): the Linux (posix/, qt/) side of platform may not include the Windows (windows/) side')
echo 'target_link_libraries(rgn PRIVATE platform)' >>rgn/CMakeLists.txt
expected+=('rgn/CMakeLists.txt: rgn links the backend platform: only the programs choose it')
echo 'target_link_libraries(forms PRIVATE platform_testing)' >>forms/CMakeLists.txt
expected+=('forms/CMakeLists.txt: forms links the test hook platform_testing')
echo 'target_link_libraries(toolkit PRIVATE platform)' >>platform/CMakeLists.txt
expected+=('platform/CMakeLists.txt: toolkit links platform: toolkit may not link backend')

status=0
"$check" "$copy" >"$out" 2>&1 || status=$?
faults=0
if [ "$status" -eq 0 ]; then
  echo "layers-faults: the layer check passes a tree with ${#expected[@]} faults planted"
  faults=1
fi
for line in "${expected[@]}"; do
  if ! grep -qF -- "$line" "$out"; then
    echo "layers-faults: the layer check does not say: $line"
    faults=1
  fi
done
if ! grep -qx "${#expected[@]} includes or links run against the layers" "$out"; then
  echo "layers-faults: the layer check does not count ${#expected[@]} faults"
  faults=1
fi
if [ "$faults" -ne 0 ]; then
  echo "what it said:"
  cat "$out"
fi
[ "$faults" -eq 0 ] || exit 1
echo "layers-faults: the layer check passes the tree and names each of the ${#expected[@]} faults planted in it"
