#!/usr/bin/env bash
# Changes of the X server's screen for the screen-change tests, sourced after harness.sh: the primary monitor and
# its panel as xrandr and tint2 have them now, and a new resolution set with xrandr (on Xtigervnc, whose modes
# change). Sets E2E_PRIMARY_X, E2E_PRIMARY_Y, E2E_PRIMARY_WIDTH, E2E_PRIMARY_HEIGHT and E2E_PANEL_TOP. Then whether
# a running game's windows stand where the screen as it is now wants them.

# The output whose modes are set.
output=$(xrandr | awk '$2 == "connected" { print $1; exit }')

# Reads the primary monitor (the one marked so, else the only one) into the E2E_ variables the harness judges by.
read_primary_monitor() {
  read -r E2E_PRIMARY_X E2E_PRIMARY_Y E2E_PRIMARY_WIDTH E2E_PRIMARY_HEIGHT <<<"$(xrandr --listmonitors | awk 'NR > 1 {
    split($3, g, /[\/x+]/); print index($2, "*") == 0, g[5], g[6], g[1], g[3] }' | sort -n -k1,1 | head -n1 |
    cut -d' ' -f2-)"
  [ -n "$E2E_PRIMARY_HEIGHT" ]
}

# The top of the panel that stands on the primary monitor's bottom edge, once the panel has moved there.
panel_on_primary_bottom() {
  local window x y h bottom=$((E2E_PRIMARY_Y + E2E_PRIMARY_HEIGHT))
  for window in $(xdotool search --onlyvisible --class tint2 2>/dev/null); do
    read -r _ h x y <<<"$(geometry "$window")"
    if [ $((y + h)) = "$bottom" ] && [ "$x" -ge "$E2E_PRIMARY_X" ] &&
       [ "$x" -lt $((E2E_PRIMARY_X + E2E_PRIMARY_WIDTH)) ]; then
      E2E_PANEL_TOP=$y
      return 0
    fi
  done
  return 1
}

# Sets the screen to WIDTHxHEIGHT (adding the mode first where the server lacks it) and waits for the panel.
set_resolution() {
  local mode=$1
  if ! xrandr | grep -q "^ *$mode "; then
    read -r width height <<<"${mode/x/ }"
    # Xtigervnc shows any size; the timings only make the mode valid.
    xrandr --newmode "$mode" 85.25 "$width" $((width + 70)) $((width + 213)) $((width + 426)) \
      "$height" $((height + 3)) $((height + 13)) $((height + 30)) -hsync +vsync
    xrandr --addmode "$output" "$mode"
  fi
  xrandr --output "$output" --mode "$mode"
  after_change "the resolution $mode"
}

# After a change of the screen: the new primary monitor and its panel, for the checks that follow.
after_change() {
  wait_until 5 read_primary_monitor || fail "no primary monitor after $1: $(xrandr --listmonitors)"
  wait_until 10 panel_on_primary_bottom || fail "no panel came to the primary monitor's bottom after $1"
  say "$1: the primary monitor is ${E2E_PRIMARY_WIDTH}x$E2E_PRIMARY_HEIGHT at $E2E_PRIMARY_X,$E2E_PRIMARY_Y," \
      "its panel's top at $E2E_PANEL_TOP"
}

# Nothing wrong with the places of the game's windows (see placement_faults), and the course windows reach to the
# primary monitor's right edge.
# shellcheck disable=SC2154 # stone, bridge and scenery are set by find_game_windows
course_faults() {
  placement_faults
  local id w x right=$((E2E_PRIMARY_X + E2E_PRIMARY_WIDTH))
  for id in $stone $bridge $scenery; do
    read -r w _ x _ <<<"$(geometry "$id")"
    [ $((x + w)) = "$right" ] || echo "the $(describe_window "$id") ends at x $((x + w)), not at the monitor's edge $right"
  done
}
game_placed() { [ -z "$(course_faults)" ]; }

check_game() {
  if wait_until 5 game_placed; then
    say "every window of the game stands on the ground line $E2E_PANEL_TOP, from x $E2E_PRIMARY_X"
  else
    fault "after $1: $(course_faults)"
  fi
  moves_within 5 || fault "the course stands still after $1"
  shot "game-$2"
}
