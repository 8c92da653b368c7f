#!/usr/bin/env bash
# `cmake --install` into a temporary DESTDIR: exactly the files a desktop expects, each valid by the desktop's own
# tools: the menu entry (desktop-file-validate), the metainfo (appstreamcli), the icons (their sizes, and every pixel
# against ImageMagick's own scaling of assets/pokoracer.ico) and the manual page (man, without warnings).
# Usage: install-tree.sh BUILD_DIR SOURCE_DIR PREFIX
set -euo pipefail
build=$1
source=$2
prefix=$3
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
DESTDIR="$work/root" cmake --install "$build" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install failed"; }
root="$work/root$prefix"

# Every file, and nothing else: the Debian-only copyright and changelog stay out of a plain install.
sizes=(16 32 48 64 128 256)
expected=(bin/pokoracer share/applications/pokoracer.desktop share/man/man6/pokoracer.6.gz
          share/metainfo/io.github.pokoracer.pokoracer.metainfo.xml)
for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x$size/apps/pokoracer.png"); done
actual=$(cd "$work/root" && find . -type f | sed "s|^\./${prefix#/}/||" | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
[ "$actual" = "$wanted" ] || fail "installed files differ from the expected ones:
$(diff <(echo "$wanted") <(echo "$actual") || true)"
[ -x "$root/bin/pokoracer" ] || fail "bin/pokoracer is not executable"
echo "installed under $prefix: ${#expected[@]} files"

# The menu entry: valid, starts the installed executable, names the installed icon, and shows the Japanese name on a
# Japanese desktop.
desktop="$root/share/applications/pokoracer.desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the menu entry"
value() { sed -n "s/^$1=//p" "$desktop"; }
[ "$(value Exec)" = pokoracer ] && [ -x "$root/bin/$(value Exec)" ] ||
  fail "the menu entry starts '$(value Exec)', not the installed $prefix/bin/pokoracer"
[ "$(value Icon)" = pokoracer ] || fail "the menu entry's icon is '$(value Icon)'"
[ "$(value 'Name\[ja\]')" = ぽこぽこレーサー ] || fail "the Japanese name is '$(value 'Name\[ja\]')'"
[ "$(value Terminal)" = false ] || fail "the menu entry asks for a terminal"
echo "menu entry: valid"

# The metainfo: valid without the network, for the installed menu entry, and valid together with the whole tree.
metainfo="$root/share/metainfo/io.github.pokoracer.pokoracer.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
grep -q '<launchable type="desktop-id">pokoracer.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not launch the installed menu entry"
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"

# The icons: PNG files of the size their folder claims, each pixel (with its transparency) what ImageMagick's own
# nearest-neighbour scaling of the 32-pixel icon gives: whole multiples enlarge it; 16 keeps the bottom-right
# pixel of each 2x2 block (sample offset 75 %), and 48 is that halved icon three times over.
icon="$source/assets/pokoracer.ico"
for size in "${sizes[@]}"; do
  png="$root/share/icons/hicolor/${size}x$size/apps/pokoracer.png"
  described=$(identify -format '%m %wx%h' "$png") || fail "ImageMagick cannot read the $size-pixel icon"
  [ "$described" = "PNG ${size}x$size" ] || fail "the ${size}x$size icon is $described"
  reference="$work/reference-$size.png"
  if [ $((size % 32)) = 0 ]; then
    convert "$icon" -sample "$((100 * size / 32))%" "PNG32:$reference"
  else
    convert "$icon" -define sample:offset=75 -sample 16x16 -sample "$((100 * size / 16))%" "PNG32:$reference"
  fi
  differing=$(compare -metric AE "$reference" "$png" null: 2>&1) || true
  [ "$differing" = 0 ] || fail "the ${size}x$size icon differs from the scaled icon in $differing pixels"
done
echo "icons: ${sizes[*]} pixels, each the icon scaled"

# The manual page renders, and groff finds nothing to warn about.
page="$root/share/man/man6/pokoracer.6.gz"
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" >"$work/page.txt" 2>"$work/page.err" || fail "man cannot render the page"
[ ! -s "$work/page.err" ] || fail "man warns: $(cat "$work/page.err")"
grep -q '^POKORACER(6)' "$work/page.txt" && grep -q '^NAME' "$work/page.txt" ||
  fail "the rendered page has no header or no NAME section: $(head -5 "$work/page.txt")"
echo "manual page: renders without warnings"
echo "install tree: ok"
