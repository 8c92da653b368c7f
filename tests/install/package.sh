#!/usr/bin/env bash
# The Debian package: built with CPack from this build, its dependencies and contents, lintian without errors, then
# installed on this machine with dpkg and played: the menu entry's command, run as an ordinary user with a home of
# its own, plays a game to its end and keeps the score in ~/.local/share/pokoracer/pokoracer.ini, while a copy of the
# installed binary in a folder of that user's keeps it beside itself. Both games run at once, each on its own
# X server. The package is removed again however the test ends.
# Needs root for dpkg. Without root, or when pokoracer is already on this machine (installed by hand or from a
# package), it does not touch the machine and says why (ctest counts it skipped; under CI=true it fails).
# Usage: package.sh BUILD_DIR SOURCE_DIR VERSION OUTDIR
set -euo pipefail
build=$1
source=$2
version=$3
out=$4
player=nobody
e2e="$source/tests/e2e"
mkdir -p "$out"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
skip() {
  echo "SKIPPED: $*"
  [ "${CI:-}" = true ] && fail "in CI this check must run: $*"
  exit 77
}

work=$(mktemp -d)
chmod 0755 "$work"
installed_here=no
# A test that was killed while the package was installed leaves this mark; the next run removes that package.
mark=/var/lib/pokoracer-package-test/installed
cleanup() {
  if [ "$installed_here" = yes ]; then
    dpkg --purge pokoracer >"$work/purge.log" 2>&1 || { cat "$work/purge.log" >&2; echo "could not remove pokoracer" >&2; }
    rm -f "$mark"
    rmdir "$(dirname "$mark")" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

# The package.
cpack --config "$build/CPackConfig.cmake" -B "$work/cpack" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
deb="$work/cpack/pokoracer_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"); cpack made: $(ls "$work/cpack")"
dpkg-deb --info "$deb" | tee "$out/package-info.txt"
depends=$(dpkg-deb --field "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libpixman-1-0 libxcb1 libc6 libstdc++6 \
              fonts-ipafont-gothic fonts-ipafont-mincho fonts-liberation2; do
  grep -Fqx "$needed" <<<"$names" || fail "the package does not depend on $needed: $depends"
done
[ "$(dpkg-deb --field "$deb" Section)" = games ] || fail "section $(dpkg-deb --field "$deb" Section)"
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' | sort >"$work/contents.txt"
for file in /usr/games/pokoracer /usr/share/applications/pokoracer.desktop /usr/share/man/man6/pokoracer.6.gz \
            /usr/share/metainfo/io.github.pokoracer.pokoracer.metainfo.xml /usr/share/doc/pokoracer/copyright \
            /usr/share/doc/pokoracer/changelog.gz /usr/share/icons/hicolor/256x256/apps/pokoracer.png; do
  grep -qx "$file" "$work/contents.txt" || fail "the package lacks $file"
done
if grep -E '^/usr/(local|bin)/' "$work/contents.txt"; then fail "the package installs outside /usr/games and /usr/share"; fi
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/pokoracer/changelog.gz | gzip -dc >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] || fail "the changelog's newest entry is not $version"

# lintian: errors fail; everything it says is kept with the artefacts.
lintian --info --display-info --pedantic "$deb" >"$out/lintian.txt" 2>&1 || true
grep -E '^[EWIPX]: ' "$out/lintian.txt" || echo "lintian: nothing to report"
if grep -q '^E: ' "$out/lintian.txt"; then fail "lintian reports errors"; fi
grep -q '^W: ' "$out/lintian.txt" && echo "lintian warnings above (kept in $out/lintian.txt)"

# Installing touches the machine: only as root, one run at a time across build folders, and never over a pokoracer
# that was there before.
[ "$(id -u)" = 0 ] || skip "installing the package needs root"
id "$player" >/dev/null 2>&1 || skip "there is no user '$player' to play as"
lock_dir=/run/lock
[ -d "$lock_dir" ] || lock_dir=/tmp
exec 9>"$lock_dir/pokoracer-package-test.lock"
flock 9
if dpkg-query -W -f='${Status}' pokoracer 2>/dev/null | grep -Eq '(^| )(installed|unpacked|half-installed|half-configured)$'; then
  if [ -e "$mark" ]; then
    echo "removing the pokoracer package an interrupted run of this test left installed"
    dpkg --purge pokoracer >/dev/null
    rm -f "$mark"
  else
    skip "pokoracer is installed on this machine ($(dpkg-query -W pokoracer)); this test does not replace it"
  fi
fi
while read -r file; do
  [ -f "$file" ] && skip "$file is already on this machine; this test does not overwrite it"
done < <(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./|/|')
mkdir -p "$(dirname "$mark")"
installed_here=yes
: >"$mark"
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log"; fail "dpkg -i failed (are the dependencies installed?)"; }
echo "installed $(dpkg-query -W pokoracer)"
setpriv --reuid="$player" --regid="$(id -g "$player")" --clear-groups test ! -w /usr/games ||
  fail "/usr/games is writable for $player, so the game would keep its scores there"

# The menu entry's command, found on the PATH a Debian desktop session gives its users.
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/pokoracer.desktop)
desktop_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
command=$(PATH=$desktop_path command -v "$exec_line") || fail "the menu entry's command '$exec_line' is not on $desktop_path"
[ "$command" = /usr/games/pokoracer ] || fail "the menu entry starts $command"

# Two games at once, each in its own X session: the installed binary, and a copy of it in the player's own folder.
"$e2e/x-session.sh" "$e2e/full-game.sh" "$command" "$out" fuel installed "$player" >"$work/installed.log" 2>&1 &
installed_game=$!
"$e2e/x-session.sh" "$e2e/full-game.sh" "$command" "$out" fuel copy "$player" >"$work/copy.log" 2>&1 &
copied_game=$!
status=0
wait "$installed_game" || status=1
wait "$copied_game" || status=$((status + 2))
echo "--- the installed game, as $player:"
cat "$work/installed.log"
echo "--- a copy in $player's own folder:"
cat "$work/copy.log"
[ "$status" = 0 ] || fail "a game did not end as it should (see above)"
[ ! -e /usr/games/pokoracer.ini ] || fail "the installed game wrote /usr/games/pokoracer.ini"
echo "package: ok"
