#!/usr/bin/env bash
# The version dialog on a real X server with a window manager that offers minimise to any window: the dialog holds
# the game, so it has a taskbar entry and stays above the game's windows, and a minimise request leaves it on screen;
# OK closes it. A crop of the dialog is kept for looking at its texts.
# Runs inside x-session.sh. Usage: version-dialog.sh POKORACER OUTDIR
set -euo pipefail
binary=$1
out=$2
name=version-dialog
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run
folder=$(mktemp -d)
trap stop_game EXIT
launch_game "$binary" "$out/version-dialog.log"
start_a_game || fail "$start_problem"

# The jump button's popup menu; from no selection, Up twice reaches バージョン情報 above 終了.
open_popup_menu || fail "the popup menu did not open"
xdotool key Up Up Return

# The dialog's client area is 3945 x 1125 twips.
found=$(find_window version-dialog 5 263 75) || fail "the version dialog did not open"
read -r dialog dx dy <<<"$found"
# Its texts are drawn once it is mapped: the version's label shows ink then.
label_drawn() {
  shot open
  [ "$(convert "$out/version-dialog-open.png" -crop "101x19+$((dx + 101))+$((dy + 35))" +repage -colorspace Gray \
         -format '%[min]' info:)" -lt 30000 ]
}
wait_until 5 label_drawn || fail "the version dialog's label shows no text"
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
# The window manager's iconification comes first (a window that was never minimised would pass what follows).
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
wait_gone version-dialog 5 || fail "Enter did not close the dialog"
find_window jump-button 0 >/dev/null || fail "the game ended with the dialog"
end_run
