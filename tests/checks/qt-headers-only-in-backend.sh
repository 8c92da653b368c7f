#!/usr/bin/env bash
# Fails when a source file outside platform/qt/ includes a Qt header, or a layer above the platform links Qt.
set -euo pipefail
root=$1
cd "$root"
hits=$(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/[^>"]*|q[a-z_]+\.h)[>"]' \
         --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
         --exclude-dir=qt --exclude-dir=build --exclude-dir='build-*' --exclude-dir=.git . || true)
if [ -n "$hits" ]; then
  echo "Qt headers included outside platform/qt/:"
  echo "$hits"
  exit 1
fi
for layer in game forms gamestate rgn; do
  if grep -q 'Qt6::' "$layer/CMakeLists.txt"; then
    echo "$layer/CMakeLists.txt links Qt"
    exit 1
  fi
done
echo "Qt headers appear only in platform/qt/"
