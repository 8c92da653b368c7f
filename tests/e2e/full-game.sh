#!/usr/bin/env bash
# A whole game with the real binary on a real X server: the start panel above the panel, a car chosen, the shaped
# game windows on top and out of the taskbar, a jump, and the end of the game, then the program's exit label.
# MODE "menu" ends the game through the popup menu's end command (nothing is recorded); MODE "fuel" jumps with
# full charges until the fuel runs out, answers No to the prompt and checks the score in the INI file.
# PLACE "copy" (the default) runs a copy of the binary in a folder of its own and expects the INI file beside it;
# "installed" runs the binary where it is and expects the INI file in the player's data folder,
# $HOME/.local/share/pokoracer/. With USER the game runs as that user, with a HOME of its own that it owns.
# Runs inside x-session.sh. Usage: full-game.sh POKORACER OUTDIR MODE [PLACE [USER]]
set -euo pipefail
binary=$1
out=$2
mode=$3
place=${4:-copy}
user=${5:-}
label=$mode
[ "$place" = copy ] && [ -z "$user" ] || label="$mode-$place"
name=full-game-$label
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run
: >"$out/full-game-$label-shapes.txt"

# The game's folders: a copy of the binary, or the binary where it is, and the player's home.
folder=$(mktemp -d)
home=$folder/home
mkdir -p "$home"
launch=()
if [ -n "$user" ]; then
  chown -R "$user:" "$folder"
  mkdir -m 0700 "$home/runtime"
  chown "$user:" "$home/runtime"
  launch=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups
          env -i DISPLAY="$DISPLAY" HOME="$home" XDG_RUNTIME_DIR="$home/runtime" PATH="$PATH" LANG=C.UTF-8)
fi
case "$place" in
  copy)
    game="$folder/pokoracer"
    cp "$binary" "$game"
    [ -z "$user" ] || chown "$user:" "$game"
    ini="$folder/pokoracer.ini"
    elsewhere="$home/.local/share/pokoracer"
    ;;
  installed)
    game=$binary
    ini="$home/.local/share/pokoracer/pokoracer.ini"
    elsewhere="$(dirname "$binary")/pokoracer.ini"
    ;;
  *) fail "unknown place $place" ;;
esac
# The player's own window, which holds the keyboard focus the whole game long.
xev -geometry 300x200+40+40 -name underlay -event keyboard >"$out/full-game-$label-underlay.log" 2>&1 &
xev_pid=$!
underlay=$(xdotool search --sync --onlyvisible --name '^underlay$' | head -n1)
xdotool windowactivate --sync "$underlay" >/dev/null 2>&1 || xdotool windowfocus --sync "$underlay"
expect_focus_kept() {
  local focus
  focus=$(xdotool getwindowfocus)
  [ "$focus" = "$underlay" ] || fail "$1: the keyboard focus moved from the player's window $underlay to $focus"
}

side_pids+=("$xev_pid")
trap stop_game EXIT
"${launch[@]}" "$game" >"$out/full-game-$label.log" 2>&1 &
pid=$!

# The window's shape extents are one of the "WxH+X+Y" values given.
expect_shape() {
  local what=$1 id=$2 extents
  shift 2
  extents=$(xwininfo -id "$id" -shape | sed -n 's/.*Window shape extents: *//p')
  echo "$what: $extents" >>"$out/full-game-$label-shapes.txt"
  local allowed
  for allowed in "$@"; do [ "$extents" = "$allowed" ] && return 0; done
  fail "$what is not cut to its picture: shape extents '$extents', expected one of $*"
}

expect_game_window_hints() { expect_unmanaged "$@"; }

# The panel's top edge is the ground line the game stands on.
panel=$(xdotool search --onlyvisible --class tint2 | head -n1)
[ -n "$panel" ] || fail "no tint2 panel"
ground=$(top_of "$panel")

# The start panel at the left edge, standing on the panel.
found=$(find_window start-panel 10 81 21) || fail "the start panel did not appear"
read -r start x y <<<"$found"
[ "$x" = 0 ] || fail "start panel at x $x"
[ $((y + 21)) = "$ground" ] || fail "start panel bottom at $((y + 21)), the panel's top is at $ground"
expect_game_window_hints "start panel" "$start"
shot start-panel

# The first car's button starts a game.
xdotool mousemove $((x + 11)) $((y + 11)) click 1
found=$(find_window jump-button 10 16 57) || fail "the jump button did not appear"
read -r jump jx jy <<<"$found"
found=$(find_window gauge 5 69 36) || fail "the gauge did not appear"
read -r gauge _ gy <<<"$found"
found=$(find_window car 5 17 11) || fail "the car did not appear"
read -r car _ cy <<<"$found"
wait_gone start-panel 5 || fail "the start panel stayed"
# The jump button and the car stand on the ground line; the gauge's top is level with the jump button's.
[ $((jy + 57)) = "$ground" ] && [ "$gy" = "$jy" ] && [ $((cy + 11)) = "$ground" ] ||
  fail "the game windows are not in place on the ground line $ground (jump $jy, gauge $gy, car $cy)"
expect_shape "jump button" "$jump" 16x15+0+42
expect_shape gauge "$gauge" 69x35+0+1
# The car is reshaped on every tick, to one of its three driving pictures.
expect_shape car "$car" 14x10+1+1 14x11+2+0 14x11+0+0
for window in "jump button:$jump" "gauge:$gauge" "car:$car"; do expect_game_window_hints "${window%%:*}" "${window##*:}"; done
shot playing

# "Let's go." freezes the game for two seconds; then a press and release on the round button makes the car jump.
wait_until 2 find_balloon >/dev/null || true
wait_gone balloon 5 || fail "the greeting balloon stayed"
button_x=$((jx + 8))
button_y=$((jy + 49))
press() { xdotool mousemove "$button_x" "$button_y" mousedown 1; }
release() { xdotool mousemove "$button_x" "$button_y" mouseup 1; }
on_ground=$((ground - 11))
press
sleep 0.5
release
highest=$on_ground
for _ in $(seq 30); do
  sleep 0.1
  top=$(top_of "$car")
  if [ "$top" -lt "$highest" ]; then
    [ "$highest" -ge $((on_ground - 10)) ] && [ "$top" -lt $((on_ground - 10)) ] && shot jump
    highest=$top
  fi
done
expect_focus_kept "after the jump"
[ "$highest" -lt $((on_ground - 10)) ] || fail "the car did not jump (highest top $highest, ground position $on_ground)"
landed=no
for _ in $(seq 100); do
  [ "$(top_of "$car")" = "$on_ground" ] && { landed=yes; break; }
  sleep 0.1
done
[ "$landed" = yes ] || fail "the car did not land"
echo "the car jumped to $highest and landed on $on_ground"

case "$mode" in
  menu)
    # The right button opens the popup menu; its last item ends the game.
    open_popup_menu || fail "the popup menu did not open"
    shot menu
    xdotool key Up Return
    ;;
  fuel)
    # Full charges on the ground and in the air until the tank is empty and the prompt asks whether to drive on.
    jump_until_prompt "$car" "$on_ground"
    [ -n "$prompt" ] || fail "the fuel did not run out in 150 s"
    echo "the fuel ran out after $((SECONDS - started)) s of jumping"
    shot prompt
    [ -f "$ini" ] || fail "no high-score file at $ini"
    [ ! -e "$elsewhere" ] || fail "the game wrote $elsewhere as well"
    cp "$ini" "$out/full-game-$label.ini"
    tr -d '\r' <"$ini" | grep -Eq '^HISCORE1=[0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2},[0-9]+(\.[0-9]{1,2})?$' ||
      fail "the score is not in the file: $(cat -A "$ini")"
    # The prompt opens without the keyboard: what the player types still goes to the player's window.
    expect_focus_kept "with the prompt open"
    # Clicked, the prompt takes the keyboard, and Escape answers No: back to the start panel.
    xdotool mousemove --window "$prompt" 10 10 click 1
    # The click gives the prompt the keyboard (Escape goes where the focus is; the start panel's return tells).
    wait_until 5 prompt_has_focus || true
    xdotool key Escape
    ;;
  *) fail "unknown mode $mode" ;;
esac

# The game windows close and the start panel is back in its place.
wait_gone jump-button 10 || fail "the jump button stayed after the end of the game"
wait_gone car 5 || fail "the car stayed after the end of the game"
found=$(find_window start-panel 10 81 21) || fail "the start panel did not come back"
read -r start x y <<<"$found"
[ "$x" = 0 ] && [ $((y + 21)) = "$ground" ] || fail "the start panel came back at $x,$y"
if [ "$mode" = menu ] && [ -e "$ini" ]; then fail "a game ended through the menu recorded a score"; fi
shot end

# The start panel's round button ends the program.
xdotool mousemove $((x + 69)) $((y + 10)) click 1
ended_within "$pid" 5 || fail "the exit button did not end the program"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status"
pid=
end_run
