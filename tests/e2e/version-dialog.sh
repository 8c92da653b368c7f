#!/usr/bin/env bash
# The version dialog on a real X server with a window manager that offers minimise to any window: the dialog holds
# the game, so it has a taskbar entry and stays above the game's windows, and a minimise request leaves it on screen;
# OK closes it. A crop of the dialog is kept for looking at its texts.
# Runs inside x-session.sh. Usage: version-dialog.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
mkdir -p "$out"
shot() { import -window root "$out/version-dialog-$1.png" 2>/dev/null || true; }
fail() {
  echo "FAIL: $*" >&2
  shot failure
  exit 1
}

folder=$(mktemp -d)
cp "$binary" "$folder/pokoracer"
"$folder/pokoracer" >"$out/version-dialog.log" 2>&1 &
pid=$!
# shellcheck source=SCRIPTDIR/game-windows.sh
source "$(dirname "$0")/game-windows.sh"
trap stop_game EXIT

found=$(find_window 81 21 10) || fail "the start panel did not appear"
read -r _ x y <<<"$found"
xdotool mousemove $((x + 11)) $((y + 11)) click 1
found=$(find_window 16 57 10) || fail "a click on the car did not start a game"
read -r _ jx jy <<<"$found"
sleep 2.5 # "Let's go."

# The jump button's popup menu; from no selection, Up twice reaches バージョン情報 above 終了.
windows_before=$(xdotool search --onlyvisible --pid "$pid" | sort)
xdotool mousemove $((jx + 8)) $((jy + 49)) click 3
menu=""
for _ in $(seq 30); do
  menu=$(comm -13 <(echo "$windows_before") <(xdotool search --onlyvisible --pid "$pid" | sort) | head -n1)
  [ -n "$menu" ] && break
  sleep 0.1
done
[ -n "$menu" ] || fail "the popup menu did not open"
sleep 0.3
xdotool key Up Up Return

# The dialog's client area is 3945 x 1125 twips.
found=$(find_window 263 75 5) || fail "the version dialog did not open"
read -r dialog dx dy <<<"$found"
sleep 0.5
shot open
convert "$out/version-dialog-open.png" -crop "263x75+$dx+$dy" +repage "$out/version-dialog.png"

# "Version 1.1.1" is drawn with its letters evenly spaced: within the word "Version" no two letters stand two or
# more empty columns apart (the space before "1.1.1" is the first gap that wide). Its label is 101 x 19 pixels at
# 101, 35 of the dialog.
gaps=$(convert "$out/version-dialog.png" -crop 101x19+101+35 +repage -colorspace Gray -depth 8 txt:- |
  awk -F'[,: ()]+' 'NR > 1 && $3 < 200 { ink[$1] = 1 } END {
    run = -1
    for (x = 0; x < 101; x++) {
      if (x in ink) { if (run > 0) printf "%d ", run; run = 0 } else if (run >= 0) run++
    }
  }')
echo "blank columns between the ink of \"Version 1.1.1\": $gaps"
word_gaps=$(awk '{ for (i = 1; i <= NF; i++) { if ($i >= 3) exit; printf "%d ", $i } }' <<<"$gaps")
grep -qw 2 <<<"$word_gaps" && fail "the letters of \"Version\" stand unevenly apart (blank columns: $word_gaps)"

state=$(xprop -id "$dialog" _NET_WM_STATE)
grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state" && fail "the dialog has no taskbar entry: $state"
grep -q _NET_WM_STATE_ABOVE <<<"$state" || fail "the dialog does not stay above the game's windows: $state"
hex=$(printf '0x%x' "$dialog")
xprop -root _NET_CLIENT_LIST | grep -qw "$hex" || fail "the window manager does not list the dialog"
echo "the dialog is in the taskbar and above the game"

# Minimised, it comes back at once.
xdotool windowminimize "$dialog"
sleep 0.5
back=""
for _ in $(seq 30); do
  if xwininfo -id "$dialog" | grep -q 'Map State: IsViewable' && xprop -id "$dialog" WM_STATE | grep -q Normal; then
    back=yes
    break
  fi
  sleep 0.1
done
shot after-minimise
[ -n "$back" ] || fail "the dialog stayed minimised: $(xprop -id "$dialog" WM_STATE _NET_WM_STATE | tr '\n' ' ')"
echo "a minimised dialog came back"

# OK (the default button, Enter) closes it and the game goes on.
xdotool windowactivate --sync "$dialog" 2>/dev/null || true
xdotool key Return
wait_gone 263 75 5 || fail "Enter did not close the dialog"
find_window 16 57 0 >/dev/null || fail "the game ended with the dialog"
echo "version-dialog: ok"
