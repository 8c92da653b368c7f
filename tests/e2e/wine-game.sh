#!/usr/bin/env bash
# The Windows build under Wine on a real X server with openbox and tint2: the start panel in its place, cut to its
# outline, above the managed windows and out of the window manager's list; a click through a hole of its outline
# reaching the terminal below, which keeps the keyboard; the greeting; the game paused and resumed through the popup
# menu chosen with the keys, the keyboard back with the terminal afterwards; the menu chosen with the mouse and the
# version dialog; a whole game jumped until the fuel runs out, the prompt answered No with the mouse, the score in
# pokoracer.ini beside the program (CRLF lines), the start panel back and its exit button ending the program.
# The program played is the one of the Windows zip, unpacked into a folder of its own as a user would.
# Wine runs in a prefix of its own in WINE_DIR (made once; its wineserver alone is ended at the end).
# Runs inside x-session.sh. Usage: wine-game.sh POKORACER_ZIP WINE_DIR OUTDIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
zip=$1
wine_dir=$2
out=$3
name=wine-game
# shellcheck source=SCRIPTDIR/harness.sh
source "$here/harness.sh"
# shellcheck source=start-panel-outline.sh
source "$here/start-panel-outline.sh"
begin_run

folder=$(mktemp -d)
# shellcheck source=SCRIPTDIR/wine-harness.sh
source "$here/wine-harness.sh"

# Every window of the game bypasses openbox (Wine hands a popup to the window manager for good once it has been
# activated or covered the work area).
managed_faults() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xwininfo -id "$id" | grep -q 'Override Redirect State: yes' ||
      fault "the $(describe_window "$id") ($(geometry "$id")) is managed by openbox"
  done
}

prepare_wine
(cd "$folder" && cmake -E tar xf "$zip") || fail "$zip does not unpack"
[ -f "$folder/pokoracer.exe" ] || fail "$zip holds no pokoracer.exe"
launch_under_wine "$folder/pokoracer.exe"
[ "$(geometry "$start" | cut -d' ' -f1-2)" = "81 21" ] || fault "the start panel is not 81x21: $(geometry "$start")"
printf -v start '%d' "$start"
window_names[$start]="start panel"
say "the start panel is up (Wine process $pid)"

# --- The start panel ---------------------------------------------------------------------------------------------
ground=${E2E_PANEL_TOP:?}
read -r _ _ x y <<<"$(geometry "$start")"
[ "$x" = 0 ] || fault "the start panel's left edge is at x $x"
[ $((y + 21)) = "$ground" ] || fault "the start panel's bottom is at $((y + 21)), the work area's at $ground"
shape_of "$start" >"$out/$name-shape.txt" || fault "the start panel's shape could not be read"
expected_rects >"$out/$name-shape-expected.txt"
cmp -s "$out/$name-shape.txt" "$out/$name-shape-expected.txt" ||
  fault "the start panel's X shape is not the outline's 43 rectangles:
$(diff "$out/$name-shape-expected.txt" "$out/$name-shape.txt" | head -n 20)"
xwininfo -id "$start" | grep -q 'Override Redirect State: yes' || fault "the start panel is managed by openbox"
[ -z "$(client_list_faults)" ] || fault "$(client_list_faults)"

# A terminal under the panel that reports mouse presses into what it reads (xterm's X10 mouse mode), with the
# keyboard focus.
: >"$folder/typed.txt"
# shellcheck disable=SC2016 # the inner shell expands its own argument
xterm -name e2e-terminal -title e2e-terminal -geometry 80x20+0+0 -bg '#1e3c78' -fg '#ffd200' \
      -e sh -c 'printf "\033[?9h"; exec cat -v >"$1"' typed "$folder/typed.txt" >"$folder/xterm.log" 2>&1 &
side_pids+=("$!")
printf -v terminal '%d' "$(xdotool search --sync --onlyvisible --name '^e2e-terminal$' | head -n1)"
window_names[$terminal]=terminal
xdotool windowmove --sync "$terminal" 0 $((ground - 200))
activate_terminal || fault "the terminal did not take the keyboard"
# Every managed window (the terminal, the panel) stays below the start panel: the game answers the terminal's
# activation on its next ticks.
sleep 0.5
start_place=$(stack_place "$start")
for id in $(client_ids) $(xdotool search --onlyvisible --class tint2 2>/dev/null); do
  place=$(stack_place "$id")
  [ -z "$place" ] || [ "$place" -lt "$start_place" ] ||
    fault "$(describe_window "$id") is above the start panel; from the top: $(describe_stacking)"
done
shot start-panel

# Pixel 1,1 of the panel lies outside its outline: the press goes to the terminal beneath.
xdotool mousemove $((x + 1)) $((y + 1)) click 1
# A focus taken by the click would be taken at once.
sleep 0.3
[ -z "$(focus_faults)" ] || fault "after a click through the start panel: $(focus_faults)"
xdotool type --delay 20 through
xdotool key Return
wait_until 3 grep -q 'through$' "$folder/typed.txt" || true
grep -q '\^\[\[M.*through$' "$folder/typed.txt" ||
  fault "the click through the panel's hole or the keys after it missed the terminal (it read:" \
        "$(tr '\n' '|' <"$folder/typed.txt"))"

# --- A game -------------------------------------------------------------------------------------------------------
xdotool mousemove $((x + 11)) $((y + 11)) click 1
find_game_windows 15 2>"$folder/start-problem" || fail "no game started: $(cat "$folder/start-problem")"
say "a game runs"
balloon=$(find_balloon) && {
  shot greeting
  read -r -a counts <<<"$(balloon_pixels "$balloon" "$out/$name-greeting-balloon.png" || true)"
  problem=$(balloon_faults "${counts[@]}")
  [ -z "$problem" ] || fault "the greeting balloon: $problem"
}
[ -n "$balloon" ] || fault "no greeting balloon came"
faults=$(placement_faults)
[ -z "$faults" ] || fault "$faults"
faults=$(wait_for_stacking 5 "$terminal") || fault "$faults"
faults=$(client_list_faults)
[ -z "$faults" ] || fault "$faults"
managed_faults
[ -z "$(focus_faults)" ] || fault "with the game running: $(focus_faults)"
wait_gone balloon 5 || fault "the greeting balloon stayed"

# The popup menu takes the keys while it is open: 休憩 chosen with them pauses the game, which stands still with its
# balloon beside the car, and chosen again lets it drive on. Once the menu has closed the keys go to the terminal
# again, without its being activated, and no game window has been handed to the window manager.
if menu_shot=menu-keys choose_pause; then
  wait_until 3 find_balloon >/dev/null || fault "no pause balloon came after 休憩 was chosen with the keys"
  moved=$(motion_during 1)
  [ -z "$moved" ] || fault "the game went on after 休憩 was chosen with the keys: the $moved moved"
  shot paused
  faults=$(focus_faults)
  [ -z "$faults" ] || fault "after the menu chosen with the keys: $faults"
  faults=$(typed_faults paused)
  [ -z "$faults" ] || fault "after the menu chosen with the keys: $faults"
  if choose_pause; then
    wait_gone balloon 3 || fault "the pause balloon stayed after 休憩解除 was chosen with the keys"
    moves_within 3 || fault "the game did not drive on after 休憩解除 was chosen with the keys"
  fi
  managed_faults
  faults=$(focus_faults)
  [ -z "$faults" ] || fault "after the second menu chosen with the keys: $faults"
else
  # A menu left open takes the next click, which closes it.
  xdotool mousemove 300 $((ground - 100)) click 1
fi
activate_terminal || fault "the terminal did not take the keyboard back"

# The popup menu chosen with the mouse and the version dialog, for the pictures of their Japanese texts.
# バージョン情報 is the item above the last one (終了), whose rows are a quarter of the menu tall.
if open_popup_menu; then
  shot menu
  read -r mw mh mx my <<<"$(geometry "$menu")"
  say "the popup menu is ${mw}x$mh at $mx,$my"
  xdotool mousemove $((mx + mw / 2)) $((my + mh * 5 / 8)) click 1
  if found=$(find_window version-dialog 5 263 75); then
    read -r dialog _ <<<"$found"
    # Its texts are drawn as it maps.
    sleep 0.5
    shot version-dialog
    xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
    xdotool key Return
    wait_gone version-dialog 5 || fault "Enter did not close the version dialog"
  else
    fault "the version dialog did not open"
  fi
  activate_terminal || fault "the terminal did not take the keyboard back"
else
  fault "the popup menu did not open"
fi

# Full charges on the ground and in the air until the fuel is gone and the prompt asks whether to drive on.
read -r _ _ jx jy <<<"$(geometry "$jump")"
press() { xdotool mousemove $((jx + 8)) $((jy + 49)) mousedown 1; }
release() { xdotool mousemove $((jx + 8)) $((jy + 49)) mouseup 1; }
jump_until_prompt "$car" $((ground - 11))
[ -n "$prompt" ] || fail "the fuel did not run out in 150 s"
say "the fuel ran out after $((SECONDS - started)) s of jumping"
printf -v prompt '%d' "$prompt"
window_names[$prompt]="prompt"
# A window manager that would give the prompt the focus does it as the prompt maps.
sleep 0.5
shot prompt
[ -z "$(focus_faults)" ] || fault "with the prompt open: $(focus_faults)"
ini=$folder/pokoracer.ini
if [ -f "$ini" ]; then
  cp "$ini" "$out/$name.ini"
  grep -q "^HISCORE1=$(date +%Y/%m/%d) [0-9:]\{8\},[0-9.]*"$'\r$' "$ini" ||
    fault "pokoracer.ini holds no score of today in CRLF lines: $(cat -A "$ini")"
  [ "$(grep -c $'\r$' "$ini")" = "$(wc -l <"$ini")" ] || fault "pokoracer.ini has lines without CR: $(cat -A "$ini")"
else
  fault "no pokoracer.ini beside the program"
fi

# A click on its text gives the prompt the keyboard.
read -r pw ph px py <<<"$(geometry "$prompt")"
xdotool mousemove $((px + 12)) $((py + 12)) click 1
wait_until 3 prompt_has_focus ||
  fault "the clicked prompt did not take the keyboard: it is in" \
        "$(describe_window "$(toplevel_of "$("$E2E_STACKING_ORDER" --focus)")")"
# No is the right one of the two buttons along the box's bottom.
xdotool mousemove $((px + pw * 3 / 4 - 10)) $((py + ph - 20)) click 1
wait_gone prompt 5 || fault "a click on No did not close the prompt"
found=$(find_window start-panel 10 81 21) || fail "the start panel did not come back after No"
read -r _ x y <<<"$found"
[ "$x" = 0 ] && [ $((y + 21)) = "$ground" ] || fault "the start panel came back at $x,$y"
find_window jump-button 0 >/dev/null && fault "the game went on after No"
shot end

# The start panel's round button ends the program.
xdotool mousemove $((x + 69)) $((y + 10)) click 1
ended_within "$wrapper_pid" 10 || fail "the exit button did not end the program"
status=0
wait "$wrapper_pid" || status=$?
wrapper_pid=
[ "$status" = 0 ] || fault "the program ended with status $status"
end_run
