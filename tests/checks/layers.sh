#!/usr/bin/env bash
# Fails when an #include or a link runs against the layers: game -> forms -> rgn -> platform, each layer using only
# its own headers and those of the layers below it; the shared game variables (game/shared) sit between rgn and forms.
# Inside rgn the facade (mod_RGN_UserFunction) forwards to the core, so no other rgn file includes it. The test
# hooks of platform/testing/ are for tests and benchmarks: no layer of the game includes them.
# The libraries link the same way, and none of them the Qt backend (`platform`): the programs choose the backend.
# Quoted includes are resolved against the source tree; headers that are not in it (system headers, the generated
# asset and region-table headers) belong to no layer and are not judged.
# Usage: layers.sh SOURCE_ROOT
set -euo pipefail
cd "$1"

# The layers from the bottom up; a folder's rank is its place in this list.
layers=(platform rgn game/shared forms game app)

# The rank of the layer a path lies in, the deepest folder winning (game/shared is not game); -1 for none.
rank_of_path() {
  local path=$1 rank=-1 depth=0 i
  for i in "${!layers[@]}"; do
    case "$path" in "${layers[$i]}"/*)
      if [ "${#layers[$i]}" -gt "$depth" ]; then rank=$i depth=${#layers[$i]}; fi ;;
    esac
  done
  echo "$rank"
}

# Every header of the layers, as a path from the root.
mapfile -t headers < <(git ls-files -- "${layers[@]/%//*.h}")

# The header an include names, looked up first beside the including file, then as a path ending in the name.
resolve() {
  local from=$1 name=$2 header
  if [ -f "$(dirname "$from")/$name" ]; then
    realpath --relative-to=. "$(dirname "$from")/$name"
    return
  fi
  for header in "${headers[@]}"; do
    case "$header" in */"$name" | "$name") echo "$header"; return ;; esac
  done
}

faults=0
while IFS= read -r source; do
  from_rank=$(rank_of_path "$source")
  [ "$from_rank" -ge 0 ] || continue
  while IFS= read -r name; do
    header=$(resolve "$source" "$name")
    [ -n "$header" ] || continue
    to_rank=$(rank_of_path "$header")
    if [ "$to_rank" -gt "$from_rank" ]; then
      echo "$source includes $name ($header): ${layers[$from_rank]} may not include ${layers[$to_rank]}"
      faults=$((faults + 1))
    fi
    case "$header:$source" in
      platform/testing/*:platform/testing/* | platform/testing/*:platform/qt/testing/* | \
        platform/testing/*:platform/windows/testing/*) ;;
      platform/testing/*:*)
        echo "$source includes the test hook $header: only tests, benchmarks and the test hooks themselves may"
        faults=$((faults + 1))
        ;;
    esac
    case "$source" in
      rgn/mod_RGN_UserFunction.*) ;;
      rgn/*)
        if [ "$header" = rgn/mod_RGN_UserFunction.h ]; then
          echo "$source includes the facade mod_RGN_UserFunction.h: the facade forwards to the core, not back"
          faults=$((faults + 1))
        fi
        ;;
    esac
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$source")
done < <(git ls-files -- '*.h' '*.cpp' | grep -E "^($(IFS='|'; echo "${layers[*]}"))/")

# The layer of each of the project's libraries, and the libraries each layer's CMakeLists.txt links.
declare -A library_rank=([platform_api]=0 [toolkit]=0 [platform]=0 [rgn]=1 [game_shared]=2 [forms]=3 [game]=4)
for i in "${!layers[@]}"; do
  lists=${layers[$i]}/CMakeLists.txt
  [ -f "$lists" ] || continue
  while read -r library; do
    [ -n "${library_rank[$library]:-}" ] || continue
    if [ "${library_rank[$library]}" -gt "$i" ]; then
      echo "$lists links $library: ${layers[$i]} may not link a layer above it"
      faults=$((faults + 1))
    fi
    if [ "$library" = platform ] && [ "$i" -gt 0 ] && [ "${layers[$i]}" != app ]; then
      echo "$lists links the Qt backend: only the programs choose it"
      faults=$((faults + 1))
    fi
  done < <(tr '\n' ' ' <"$lists" | grep -oE 'target_link_libraries\([^)]*\)' | sed -E 's/target_link_libraries\([^ ]+//; s/[()]//g' |
             tr ' ' '\n' | grep -vE '^(PUBLIC|PRIVATE|INTERFACE|)$')
done

if [ "$faults" -gt 0 ]; then
  echo "$faults includes or links run against the layers"
  exit 1
fi
echo "every include and link runs down the layers: ${layers[*]}"
