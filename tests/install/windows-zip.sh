#!/usr/bin/env bash
# The Windows download as a user gets it: the zip holds exactly pokoracer.exe, the very program of the build, and
# README.txt, which Notepad reads as UTF-8 (byte-order mark, valid UTF-8, CRLF line ends only) and which names this
# version and where the scores live. Usage: windows-zip.sh ZIP EXE VERSION
set -euo pipefail
zip=$(realpath "$1")
exe=$(realpath "$2")
version=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
[ "$(basename "$zip")" = "pokoracer-$version-windows-x86_64.zip" ] || fail "the zip is named $(basename "$zip")"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cmake -E tar xf "$zip" || fail "$zip does not unpack"

entries=$(find . -mindepth 1 -printf '%P\n' | sort | tr '\n' ' ')
[ "$entries" = "README.txt pokoracer.exe " ] || fail "the zip holds: $entries"
cmp -s pokoracer.exe "$exe" || fail "the zip's pokoracer.exe is not the build's $exe"

[ "$(head -c 3 README.txt | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "README.txt has no UTF-8 byte-order mark"
iconv -f UTF-8 -t UTF-8 README.txt >/dev/null || fail "README.txt is not valid UTF-8"
lines=$(tr -cd '\n' <README.txt | wc -c)
crlf=$(grep -c $'\r$' README.txt || true)
[ "$lines" -gt 0 ] && [ "$crlf" = "$lines" ] || fail "README.txt: $crlf of its $lines lines end in CRLF"
[ -z "$(tr -d '\r\n' <README.txt | tr -cd '\r')" ] && [ "$(tail -c 2 README.txt | od -An -tx1 | tr -d ' ')" = 0d0a ] ||
  fail "README.txt does not end its last line"
grep -q "ぽこぽこレーサー (pokoracer) $version for Windows"$'\r$' README.txt || fail "README.txt does not name version $version"
grep -qF 'pokoracer.ini next to pokoracer.exe' README.txt || fail "README.txt does not say where the scores live"
grep -q '@' README.txt && fail "README.txt holds an unfilled placeholder: $(grep '@' README.txt)"
echo "ok: $(basename "$zip") holds the build's pokoracer.exe and README.txt ($lines CRLF lines, UTF-8 with BOM)"
