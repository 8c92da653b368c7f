#!/usr/bin/env bash
# Runs a Windows program of the cross build under Wine and returns its exit code: CTest's emulator for the tests
# and gtest_discover_tests' for listing them. The Wine prefix lives in the build tree (created on first use), never
# the user's own; a lock keeps parallel tests from creating it twice.
#
# usage: run-under-wine.sh PROGRAM.exe [ARGUMENTS...]
#        run-under-wine.sh --prepare BUILD_DIR creates that build's prefix now (the build does, once)
#        run-under-wine.sh --stop BUILD_DIR    ends the wineserver of that build's prefix (and only that one)
# The prefix is <build>/wine-prefix, where <build> is POKORACER_WINE_BUILD_DIR or else the nearest folder above
# PROGRAM that holds CMakeCache.txt.
set -euo pipefail

if [ "$#" -lt 1 ]; then
  echo "usage: $0 PROGRAM.exe [ARGUMENTS...]" >&2
  exit 2
fi
# The prefix of build folder $1: exported for Wine, with the quiet settings the tests run under.
use_prefix() {
  # Wine wants an absolute prefix.
  export WINEPREFIX
  WINEPREFIX="$(mkdir -p "$1" && cd "$1" && pwd)/wine-prefix"
  export WINEDEBUG=-all
  # No .NET or HTML engine installers on the prefix's first start; no HID/USB device host, which costs CPU all along;
  # no menu builder, which would write menu entries and file associations for the prefix's programs into the
  # desktop's menus.
  export WINEDLLOVERRIDES="mscoree,mshtml=;winebus.sys,wineusb.sys=d;winemenubuilder.exe=d"
  # Whatever Wine or its programs keep outside the prefix (settings, caches, menus) stays in the build tree too.
  local home
  home="$(cd "$1" && pwd)/wine-home"
  mkdir -p "$home"
  export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share XDG_CACHE_HOME=$home/.cache
  # The unit tests need no display: Wine's console programs run without one, and no test window may appear on the
  # desktop of whoever runs them. Tests that want an X server name it in POKORACER_WINE_DISPLAY.
  unset WAYLAND_DISPLAY
  if [ -n "${POKORACER_WINE_DISPLAY:-}" ]; then
    export DISPLAY=$POKORACER_WINE_DISPLAY
  else
    unset DISPLAY
  fi
}

# The fonts a Japanese Windows has, which the game's forms name, and Wine's menu and message box font, replaced by
# the installed IPA and Liberation fonts (Debian packages fonts-ipafont-gothic, fonts-ipafont-mincho and
# fonts-liberation2), so that Japanese text shows as characters rather than boxes. regedit reads a .reg file of
# version 5 as UTF-16 with a byte order mark.
font_replacements() {
  printf '\xff\xfe'
  iconv -f UTF-8 -t UTF-16LE <<'REG'
Windows Registry Editor Version 5.00

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"ＭＳ Ｐゴシック"="IPAPGothic"
"MS PGothic"="IPAPGothic"
"ＭＳ ゴシック"="IPAGothic"
"MS Gothic"="IPAGothic"
"ＭＳ Ｐ明朝"="IPAPMincho"
"MS PMincho"="IPAPMincho"
"ＭＳ 明朝"="IPAMincho"
"MS Mincho"="IPAMincho"
"Times New Roman"="Liberation Serif"
"Tahoma"="IPAPGothic"
REG
}

# Creates the prefix once, under a lock, and waits until Wine has finished setting it up (about 12 s); then sets
# the font replacements (also in a prefix made before they were set).
prepare_prefix() {
  [ -f "$WINEPREFIX/.pokoracer-ready" ] && [ -f "$WINEPREFIX/.pokoracer-fonts" ] && return 0
  mkdir -p "$1"
  exec 9>"$1/wine-prefix.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/.pokoracer-ready" ]; then
    wineboot --init >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.pokoracer-ready"
  fi
  if [ ! -f "$WINEPREFIX/.pokoracer-fonts" ]; then
    font_replacements >"$WINEPREFIX/drive_c/font-replacements.reg"
    wine regedit /S 'C:\font-replacements.reg' >/dev/null 2>&1 || true
    wineserver -w
    touch "$WINEPREFIX/.pokoracer-fonts"
  fi
  flock -u 9
  exec 9>&-
}

case "$1" in
  --prepare)
    use_prefix "${2:?--prepare needs the build folder}"
    prepare_prefix "$2"
    exit 0
    ;;
  --stop)
    if [ -d "${2:?--stop needs the build folder}/wine-prefix" ]; then
      use_prefix "$2"
      wineserver -k 2>/dev/null || true
    fi
    exit 0
    ;;
esac

program=$1
shift

build_dir=${POKORACER_WINE_BUILD_DIR:-}
if [ -z "$build_dir" ]; then
  dir=$(cd "$(dirname "$program")" && pwd)
  while [ "$dir" != / ] && [ ! -f "$dir/CMakeCache.txt" ]; do
    dir=$(dirname "$dir")
  done
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    echo "run-under-wine: no build tree above $program (set POKORACER_WINE_BUILD_DIR)" >&2
    exit 2
  fi
  build_dir=$dir
fi

use_prefix "$build_dir"
prepare_prefix "$build_dir"
# The program writes into files of its own, copied out when it ends: the wineserver and the prefix's system
# processes (services.exe, explorer.exe) that its start may bring up inherit its standard output and error and
# outlive it, and ctest would wait for them to let go of its pipes until the last test of the run had ended.
output=$(mktemp)
errors=$(mktemp)
copy_out() {
  cat "$output"
  cat "$errors" >&2
  rm -f "$output" "$errors"
}
trap 'copy_out; exit 143' TERM INT
# Now and then (about one start in five hundred on a loaded machine) Wine ends a program before any of it has run:
# a failure within a second, with nothing written at all. Every test program writes its first lines at once and the
# game runs far longer, so such a start is made again, at most twice, and said so.
for attempt in 1 2 3; do
  status=0
  started_ns=$(date +%s%N)
  wine "$program" "$@" >"$output" 2>"$errors" || status=$?
  elapsed_ms=$((($(date +%s%N) - started_ns) / 1000000))
  if [ "$status" -eq 0 ] || [ -s "$output" ] || [ -s "$errors" ] || [ "$elapsed_ms" -ge 1000 ] || [ "$attempt" -eq 3 ]; then
    break
  fi
  echo "run-under-wine: Wine ended $(basename "$program") after $elapsed_ms ms (status $status) before it wrote anything;" \
    "starting it again" >&2
done
copy_out
exit "$status"
