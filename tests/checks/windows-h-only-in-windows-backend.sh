#!/usr/bin/env bash
# Fails when a source file outside platform/windows/ includes <windows.h> or another header of the Windows API (our
# Windows-style names clash with its names and macros, so only a native Windows implementation may see both), or
# when our code defines a macro under a name the Windows headers define too (no namespace could keep that apart).
set -euo pipefail
root=$1
cd "$root"
headers='windows|winuser|wingdi|winbase|windef|winnt|winreg|winerror|minwindef|shlobj|shellapi|commctrl|objbase'
hits=$(grep -rniE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($headers)\.h[>\"]" \
         --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
         --exclude-dir=build --exclude-dir='build-*' --exclude-dir=.git . | grep -v '^\./platform/windows/' || true)
if [ -n "$hits" ]; then
  echo "Windows API headers included outside platform/windows/:"
  echo "$hits"
  exit 1
fi
macros='TRUE|FALSE|ERROR|RGB|MessageBox|CreateWindow|FindWindow|GetObject|DeleteFile|CopyFile|GetCurrentTime|min|max'
defines=$(grep -rnE "^[[:space:]]*#[[:space:]]*define[[:space:]]+($macros)\b" \
            --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
            --exclude-dir=build --exclude-dir='build-*' --exclude-dir=.git . | grep -v '^\./platform/windows/' || true)
if [ -n "$defines" ]; then
  echo "Macros named like the Windows headers' own:"
  echo "$defines"
  exit 1
fi
echo "Windows API headers appear only in platform/windows/, and no macro of ours shares a Windows macro's name"
