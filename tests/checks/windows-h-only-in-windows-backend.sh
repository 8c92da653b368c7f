#!/usr/bin/env bash
# Fails when a source file outside platform/windows/ includes <windows.h> or another header of the Windows API (our
# Windows-style names clash with its names and macros, so only a native Windows implementation may see both), or
# when our code defines a macro under a name the Windows headers define too (no namespace could keep that apart).
set -euo pipefail
root=$1
cd "$root"

# The source lines outside platform/windows/ that match the extended regular expression $2; fails, telling $1 and
# the lines, when there are any.
refuse() {
  local hits
  hits=$(grep -rniE "$2" --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' \
           --exclude-dir=build --exclude-dir='build-*' --exclude-dir=.git . | grep -v '^\./platform/windows/' || true)
  if [ -n "$hits" ]; then
    echo "$1:"
    echo "$hits"
    exit 1
  fi
}

headers='windows|winuser|wingdi|winbase|windef|winnt|winreg|winerror|minwindef|shlobj|shellapi|commctrl|objbase'
refuse "Windows API headers included outside platform/windows/" \
       "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($headers)\.h[>\"]"
macros='TRUE|FALSE|ERROR|RGB|MessageBox|CreateWindow|FindWindow|GetObject|DeleteFile|CopyFile|GetCurrentTime|min|max'
refuse "Macros named like the Windows headers' own" "^[[:space:]]*#[[:space:]]*define[[:space:]]+($macros)\b"
echo "Windows API headers appear only in platform/windows/, and no macro of ours shares a Windows macro's name"
