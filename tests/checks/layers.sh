#!/usr/bin/env bash
# Fails when an #include or a link runs against the layers. From the bottom up:
#   platform   the Windows-style calls (platform/win32/), then the forms toolkit's declarations (platform/toolkit/),
#              then the system sides (platform/posix/, and the files of platform/windows/ not named Win32*), then the
#              toolkit backends (platform/qt/, and the Win32* files of platform/windows/), then the test hooks
#              (platform/testing/, platform/qt/testing/, platform/windows/testing/);
#   rgn -> gamestate -> forms -> game -> app.
# Each layer uses only its own headers and those of the layers below it, with these rules besides:
# - Above platform only its declarations are seen (win32/, toolkit/): the system sides and the backends are internal
#   to platform, and the programs choose the backend at their link.
# - The two platforms' sides (posix/ and qt/ on Linux, windows/ on Windows) do not include each other.
# - The graphics-object table of platform/win32/ keeps its regions in the system side's region engine: RegionEngine.h
#   is the one header of a system side that platform/win32/ includes.
# - The test hooks are for tests and benchmarks: no layer of the game includes or links them.
# - Inside rgn the facade (mod_RGN_UserFunction) forwards to the core, so no other rgn file includes it.
# The libraries link the same way, and none of the game's links a backend: the programs choose it.
# Quoted and angle-bracket includes are resolved against the source tree, first beside the including file and in the
# folders above it, then as a path ending in the name; headers that are not in it (system headers, the generated
# asset and region-table headers) belong to no layer and are not judged.
# Usage: layers.sh SOURCE_ROOT
set -euo pipefail
cd "$1"

# The layers from the bottom up; a layer's rank is its place in this list.
layers=(win32 toolkit system backend testing rgn gamestate forms game app)
declare -A rank_of_layer=()
for i in "${!layers[@]}"; do rank_of_layer[${layers[$i]}]=$i; done
# The top folders the layers live in.
folders=(platform rgn gamestate forms game app)

# The layer a path lies in; nothing for a path outside the layers.
layer_of_path() {
  case "$1" in
    platform/testing/* | platform/qt/testing/* | platform/windows/testing/*) echo testing ;;
    platform/qt/* | platform/windows/Win32*) echo backend ;;
    platform/posix/* | platform/windows/*) echo system ;;
    platform/toolkit/*) echo toolkit ;;
    platform/win32/*) echo win32 ;;
    platform/*) ;;
    rgn/* | gamestate/* | forms/* | game/* | app/*) echo "${1%%/*}" ;;
  esac
}

# The platform a path of platform/ is written for; nothing for the portable folders.
side_of_path() {
  case "$1" in
    platform/posix/* | platform/qt/*) echo "Linux (posix/, qt/)" ;;
    platform/windows/*) echo "Windows (windows/)" ;;
  esac
}

# Every header of the layers, by its path and by each ending of its path that starts a folder ("Form.h",
# "toolkit/Form.h", "platform/toolkit/Form.h"); the first header in path order wins an ending.
declare -A header_by_ending=()
while IFS= read -r header; do
  ending=$header
  while :; do
    [ -n "${header_by_ending[$ending]:-}" ] || header_by_ending[$ending]=$header
    case "$ending" in */*) ending=${ending#*/} ;; *) break ;; esac
  done
done < <(git ls-files -- "${folders[@]/%//*.h}")

# The header an include names, looked up first beside the including file and in the folders above it up to its top
# folder (as the backends' private roots find "x11/..." from platform/qt/x11/ or "testing/..." from
# platform/qt/testing/), then as a path ending in the name.
resolve() {
  local from=$1 name=$2 folder
  folder=$(dirname "$from")
  while :; do
    if [ -f "$folder/$name" ]; then
      realpath --relative-to=. "$folder/$name"
      return
    fi
    case "$folder" in */*) folder=$(dirname "$folder") ;; *) break ;; esac
  done
  echo "${header_by_ending[$name]:-}"
}

faults=0
fault() {
  echo "$1"
  faults=$((faults + 1))
}

while IFS= read -r source; do
  from=$(layer_of_path "$source")
  [ -n "$from" ] || continue
  from_rank=${rank_of_layer[$from]}
  while IFS= read -r name; do
    header=$(resolve "$source" "$name")
    [ -n "$header" ] || continue
    to=$(layer_of_path "$header")
    [ -n "$to" ] || continue
    to_rank=${rank_of_layer[$to]}
    included="$source includes $name ($header)"
    case "$source:$header" in
      platform/win32/*:platform/posix/RegionEngine.h | platform/win32/*:platform/windows/RegionEngine.h) ;;
      *)
        if [ "$to_rank" -gt "$from_rank" ]; then
          fault "$included: $from may not include $to"
        fi
        ;;
    esac
    if [ "$from_rank" -gt "${rank_of_layer[testing]}" ]; then
      case "$to" in
        system | backend) fault "$included: above platform only its declarations (win32/, toolkit/) are seen, not its $to" ;;
      esac
    fi
    from_side=$(side_of_path "$source")
    to_side=$(side_of_path "$header")
    if [ -n "$from_side" ] && [ -n "$to_side" ] && [ "$from_side" != "$to_side" ]; then
      fault "$included: the $from_side side of platform may not include the $to_side side"
    fi
    if [ "$to" = testing ] && [ "$from" != testing ]; then
      fault "$source includes the test hook $header: only tests, benchmarks and the test hooks themselves may"
    fi
    case "$source" in
      rgn/mod_RGN_UserFunction.*) ;;
      rgn/*)
        if [ "$header" = rgn/mod_RGN_UserFunction.h ]; then
          fault "$source includes the facade mod_RGN_UserFunction.h: the facade forwards to the core, not back"
        fi
        ;;
    esac
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*("([^"]+)"|<([^>]+)>).*/\2\3/p' "$source")
done < <(git ls-files -- "${folders[@]/%//*.h}" "${folders[@]/%//*.cpp}")

# The layer of each of the project's libraries and programs. The backends' libraries include the interface
# libraries of their internals (the tests of those internals link them too).
declare -A library_layer=(
  [platform_api]=win32 [toolkit]=toolkit
  [platform]=backend [platform_qt_internals]=backend
  [platform_windows_toolkit]=backend [platform_windows_internals]=backend
  [platform_testing]=testing [platform_offscreen]=testing [platform_windows_offscreen]=testing
  [platform_windows_inspection]=testing [platform_windows_child_process]=testing [window_roles]=testing
  [platform_posix_internals]=system
  [rgn]=rgn [gamestate]=gamestate [forms]=forms [game]=game [pokoracer]=app
)
# Every target_link_libraries of the layers' CMake lists: a library or program links only libraries of its own layer
# or below; the game's layers link no backend (the programs name theirs in TOOLKIT_BACKEND) and no test hook.
while IFS= read -r lists; do
  folder_layer=$(layer_of_path "$lists")
  while read -r target libraries; do
    layer=${library_layer[$target]:-$folder_layer}
    [ -n "$layer" ] || continue
    for library in $libraries; do
      linked=${library_layer[$library]:-}
      [ -n "$linked" ] || continue
      if [ "${rank_of_layer[$linked]}" -gt "${rank_of_layer[$layer]}" ]; then
        fault "$lists: $target links $library: $layer may not link $linked"
      fi
      if [ "${rank_of_layer[$layer]}" -gt "${rank_of_layer[testing]}" ]; then
        case "$linked" in
          backend) [ "$layer" = app ] || fault "$lists: $target links the backend $library: only the programs choose it" ;;
          testing) fault "$lists: $target links the test hook $library: only tests and benchmarks may" ;;
          system) fault "$lists: $target links $library, a system side internal to platform" ;;
        esac
      fi
    done
  done < <(sed -E 's/#.*//' "$lists" | tr '\n' ' ' | grep -oE 'target_link_libraries\([^)]*\)' |
             sed -E 's/target_link_libraries\(//; s/\)$//; s/\b(PUBLIC|PRIVATE|INTERFACE)\b//g')
done < <(git ls-files -- "${folders[@]/%//CMakeLists.txt}" "${folders[@]/%//*.cmake}")

if [ "$faults" -gt 0 ]; then
  echo "$faults includes or links run against the layers"
  exit 1
fi
echo "every include and link runs down the layers: ${layers[*]}"
