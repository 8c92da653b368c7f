#!/usr/bin/env bash
# The game on a desktop of a given window manager, with a terminal open and focused beside it, as a player has it.
# Runs inside x-session.sh (--wm and --monitors choose the desktop).
# Usage: desktops.sh POKORACER OUTDIR PART [NAME]; NAME (desktop-WM by default) and PART name its screenshots.
# PART play: the start panel and the game stand on the bottom of the primary monitor's work area, on that monitor;
#   the game's windows keep their stacking order above the terminal after clicks on each of them and after the
#   terminal is raised; the window manager does not list them as its clients; the keyboard focus stays with the
#   terminal; the greeting and the pause balloons show their white body and black text, never what lies behind.
# PART game-over: a game jumped until its fuel runs out: every balloon on the way shows right, the last one before
#   the game-over prompt among them; the prompt leaves the focus with the terminal and stands above it, centred on
#   the primary monitor (the pointer waits elsewhere, on the other monitor when there is one).
set -euo pipefail
binary=$1
out=$2
part=$3
name=${4:-desktop-$E2E_WM}-$part
case "$part" in play | game-over) ;; *) echo "desktops.sh: PART is play or game-over, not '$part'" >&2; exit 2 ;; esac
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run
# Says what a part of the script has shown, when none of its checks failed since the last part.
faults_before=0
held() {
  [ "$faults_found" != "$faults_before" ] || say "$*"
  faults_before=$faults_found
}

folder=$(mktemp -d)
pid=
trap stop_game EXIT
ground=$E2E_PANEL_TOP
left=$E2E_PRIMARY_X
right=$((E2E_PRIMARY_X + E2E_PRIMARY_WIDTH))

# Reports WHEN and the faults that a *_faults helper printed, if any.
expect_none() {
  local when=$1 faults=$2
  [ -z "$faults" ] || fault "$when: $(tr '\n' ';' <<<"$faults" | sed 's/;$//; s/;/; /g')"
}
# Reports WHEN unless the terminal has the focus; gives it back then, so that the next check starts afresh.
expect_focus() {
  local faults
  faults=$(focus_faults)
  [ -n "$faults" ] || return 0
  expect_none "$1" "$faults"
  activate_terminal || fail "the terminal could not get the focus back"
}
# The same, and the keys typed as WORD reach the terminal (typed before the focus is given back).
expect_focus_kept() {
  local faults typed
  faults=$(focus_faults)
  typed=$(typed_faults "$2")
  [ -z "$faults$typed" ] && return 0
  expect_none "$1" "$(printf '%s\n' "$faults" "$typed" | sed '/^$/d')"
  activate_terminal || fail "the terminal could not get the focus back"
}

start_terminal || fail "the terminal did not take the focus"
say "a terminal has the focus on $E2E_WM; the ground line is at $ground, the primary monitor at x $left..$((right - 1))"

launch_game "$binary" "$out/$name-game.log"

# --- Speech balloons --------------------------------------------------------------------------------------------
# Every balloon shown is judged until it shows right or goes away. One that went away, or gave way to another,
# while it showed wrong fails the test; one that went before a picture of it could be taken is only told.
declare -A balloon_state=() balloon_fault=() balloon_label=()
balloons_seen=0
balloons_passed=0
last_balloon=
last_balloon_at=-100
# Judges the balloon shown now, if any, as LABEL (which names its screenshot).
judge_balloon() {
  local label=$1 id current counts faults w h x y white black total
  current=$(find_balloon) || current=
  for id in "${!balloon_state[@]}"; do
    [ "$id" != "$current" ] || continue
    case "${balloon_state[$id]}" in
      failing)
        balloon_state[$id]=failed
        fault "the ${balloon_label[$id]} balloon never showed its white body and black text: ${balloon_fault[$id]}"
        ;;
      pending)
        balloon_state[$id]=unjudged
        say "the ${balloon_label[$id]} balloon went before a picture of it could be taken"
        ;;
    esac
  done
  [ -n "$current" ] || return 0
  id=$current
  last_balloon=$id
  last_balloon_at=$SECONDS
  if [ -z "${balloon_state[$id]:-}" ]; then
    balloons_seen=$((balloons_seen + 1))
    balloon_state[$id]=pending
    balloon_label[$id]=$label-$balloons_seen
    window_names[$id]="$label balloon"
  fi
  case "${balloon_state[$id]}" in pending | failing) ;; *) return 0 ;; esac
  read -r w h x y <<<"$(geometry "$id")"
  [ -n "$y" ] || return 0
  if [ "$x" -lt "$left" ] || [ $((x + w)) -gt "$right" ]; then
    balloon_state[$id]=failed
    fault "the ${balloon_label[$id]} balloon lies at x $x..$((x + w - 1)), off the primary monitor"
    return 0
  fi
  # Nothing judged when it went or moved meanwhile: the next look judges it.
  counts=$(balloon_pixels "$id" "$out/$name-balloon-${balloon_label[$id]}.png") || return 0
  # shellcheck disable=SC2086 # four numbers
  faults=$(balloon_faults $counts)
  read -r white black _ total <<<"$counts"
  if [ -z "$faults" ]; then
    balloon_state[$id]=passed
    balloons_passed=$((balloons_passed + 1))
    say "the ${balloon_label[$id]} balloon, ${w}x$h at $x,$y, shows its white body and black text" \
        "($white white and $black black of $total pixels in its shape)"
  else
    balloon_state[$id]=failing
    balloon_fault[$id]="${w}x$h at $x,$y, $faults (see $name-balloon-${balloon_label[$id]}.png)"
  fi
}
# Reports a balloon that the game must have shown right (WHAT names it) unless it did.
expect_balloon_passed() {
  local id=$1 what=$2
  case "${balloon_state[$id]:-none}" in
    passed | failed) ;;  # a failed one is reported already
    failing) ;;          # reported when it goes
    none) fault "no $what balloon was seen" ;;
    *) fault "the $what balloon could not be judged (${balloon_state[$id]})" ;;
  esac
}
# Keeps judging balloons for MILLISECONDS.
judge_balloons_for() {
  local until=$(($(date +%s%3N) + $1))
  while [ "$(date +%s%3N)" -lt "$until" ]; do
    judge_balloon "${2:-message}"
    sleep 0.1
  done
}

# --- The start panel --------------------------------------------------------------------------------------------
check_start_panel() {
  found=$(find_window start-panel 10 81 21) ||
    fail "the start panel (81x21) did not appear; the game's windows: $(list_game_windows)"
  read -r start x y <<<"$found"
  start=$((start))
  window_names[$start]="start panel"
  # The window manager may still be placing it: give it a moment to stand where the game puts it.
  for _ in $(seq 20); do
    read -r _ _ x y <<<"$(geometry "$start")"
    [ "$x" = "$left" ] && [ $((y + 21)) = "$ground" ] && break
    sleep 0.1
  done
  [ $((y + 21)) = "$ground" ] || fault "the start panel's bottom is at $((y + 21)), not on the panel's top $ground"
  [ "$x" = "$left" ] || fault "the start panel's left edge is at x $x, not at the primary monitor's left edge $left"
  [ "$(stack_place "$start")" -gt "$(stack_place "$terminal")" ] ||
    fault "the start panel is below the terminal; the screen from the top: $(describe_stacking)"
  expect_focus_kept "when the start panel appeared" startpanel
  expect_none "at the start panel" "$(client_list_faults)"
  shot start-panel
  held "the start panel stands at $x,$y on the ground line, above the terminal, which keeps the focus"
}

# --- A game starts ----------------------------------------------------------------------------------------------
check_game_start() {
  xdotool mousemove $((x + 11)) $((y + 11)) click 1
  balloon=$(wait_until 5 find_balloon) || fail "no balloon greeted the game; the game's windows: $(list_game_windows)"
  judge_balloons_for 1000 greeting
  expect_balloon_passed "$balloon" greeting
  shot greeting
  find_game_windows 5 || fail "the game's windows did not all appear"
  wait_gone start-panel 5 || fault "the start panel stayed after the start"
  expect_none "at the start of the game" "$(placement_faults)"
  expect_focus_kept "after the click on the start panel" started
  # The greeting lasts two seconds.
  judge_balloons_for 3000 greeting
  wait_for_stacking 3 "$terminal" >"$folder/faults" || fault "at the start of the game: $(cat "$folder/faults")"
  expect_none "while the game runs" "$(client_list_faults)"
  shot playing
  held "the game's six windows stand on the ground line in their order above the terminal"
}

# --- Clicks on every game window --------------------------------------------------------------------------------
# "X Y" of a pixel that shows the window's picture, with the window itself under the pointer there (nothing of the
# game above it); course windows are waited for, up to SECONDS, until a piece of theirs is in the strip, right of
# the car. Prints what was under the pointer at the last pixel tried and returns 1 when there was none.
visible_point() {
  local id=$1 until=$((SECONDS + $2)) w h x y rx ry rw rh px py under tried=
  while :; do
    read -r w h x y <<<"$(geometry "$id")"
    # The widest runs of the shape first, three of them a round: each look moves the pointer and asks the server.
    while read -r rx ry rw rh; do
      px=$((x + rx + rw / 2))
      py=$((y + ry + rh / 2))
      xdotool mousemove "$px" "$py"
      under=$("$E2E_STACKING_ORDER" --pointer)
      if [ "$under" = "$(toplevel_of "$id")" ]; then
        echo "$px $py"
        return 0
      fi
      tried="$px,$py, where the pointer was over $(describe_window "$under")"
    done < <(shape_of "$id" | awk -v x="$x" -v from=$((left + 200)) -v to=$((left + 470)) \
               '$3 >= 3 && x + $1 + int($3 / 2) >= from && x + $1 + int($3 / 2) <= to' | sort -k3,3nr | head -n3)
    [ "$SECONDS" -lt "$until" ] || break
    sleep 0.25
  done
  echo "${tried:-no piece in the strip right of the car}"
  return 1
}
check_clicks() {
  read -r _ _ jx jy <<<"$(geometry "$jump")"
  read -r _ _ gx gy <<<"$(geometry "$gauge")"
  read -r _ _ cx cy <<<"$(geometry "$car")"
  car_top=$cy
  for target in "gauge:$((gx + 30)) $((gy + 18))" "car:$((cx + 8)) $((cy + 6))" scenery bridge stone \
                "jump:$((jx + 8)) $((jy + 49))"; do
    what=${target%%:*}
    id=${!what}
    if [[ $target == *:* ]]; then
      point=${target#*:}
    else
      point=$(visible_point "$id" 60) ||
        fail "no piece of the $(describe_window "$id") could be clicked within 60 s (the last tried: $point)"
    fi
    read -r px py <<<"$point"
    xdotool mousemove "$px" "$py" click 1
    # What the click may upset (a window manager raising what was clicked) happens at once; the game's own restack
    # comes within its next ticks, which wait_for_stacking waits for.
    sleep 0.5
    wait_for_stacking 2 "$terminal" >"$folder/faults" ||
      fault "after a click on the $(describe_window "$id") at $px,$py: $(cat "$folder/faults")"
    expect_focus "after a click on the $(describe_window "$id")"
  done
  expect_none "after the clicks" "$(typed_faults clicked)"
  # The click on the jump button made the car jump: wait until it has landed where it stood.
  car_landed() { [ "$(top_of "$car")" = "$car_top" ]; }
  wait_until 10 car_landed || true
  expect_none "after the clicks" "$(placement_faults)"
  shot after-clicks
  held "clicks on each of the game's windows kept their order, their places and the terminal's focus"
}

# --- The terminal raised ----------------------------------------------------------------------------------------
check_raised_terminal() {
  activate_terminal || fail "the terminal could not be activated"
  xdotool windowraise "$terminal"
  # The raise is the window manager's to carry out and the game's to answer; a check made at once would see the
  # order from before the raise.
  sleep 1
  wait_for_stacking 3 "$terminal" >"$folder/faults" || fault "after the terminal was raised: $(cat "$folder/faults")"
  # On a loaded machine the jump the clicks started may not have ended yet (the ticks come late, so it lasts longer).
  wait_until 10 car_landed || true
  expect_none "after the terminal was raised" "$(placement_faults)"
  expect_focus_kept "after the terminal was raised" raised
  shot terminal-raised
  held "the game's windows came back above the raised terminal"
}

# --- The pause balloon through the popup menu -------------------------------------------------------------------
check_pause_balloon() {
  choose_pause || return 0
  judge_balloons_for 2000 pause
  shot pause
  pause_balloon=$(find_balloon) || pause_balloon=
  if [ -z "$pause_balloon" ]; then
    fault "no pause balloon is shown after the pause was chosen through the menu"
  else
    expect_balloon_passed "$pause_balloon" pause
  fi
  expect_focus_kept "after the pause through the menu" paused
  choose_pause || return 0
  wait_gone balloon 3 || fault "the pause balloon stayed after the game was resumed"
  held "the pause balloon came and went through the menu; the terminal kept the focus"
}

# --- Until the fuel runs out ------------------------------------------------------------------------------------
# Full charges on the ground (1.5 s) and in the air (3 s); after each release the pointer goes elsewhere (onto the
# other monitor, when there is one), so that the prompt cannot take its place from the pointer's.
away_point() {
  local ox oy ow oh
  if [ -n "$E2E_SECONDARY" ]; then
    read -r ox oy ow oh <<<"$E2E_SECONDARY"
    echo $((ox + ow / 2)) $((oy + oh / 2))
  else
    echo $((left + E2E_PRIMARY_WIDTH / 2)) $((E2E_PRIMARY_Y + 200))
  fi
}
press() { xdotool mousemove $((jx + 8)) $((jy + 49)) mousedown 1; }
release() {
  # shellcheck disable=SC2046 # two numbers
  xdotool mousemove $((jx + 8)) $((jy + 49)) mouseup 1 mousemove $(away_point)
}
prompt_window() { window_of_role prompt || true; }
drive_until_out_of_fuel() {
  started=$SECONDS
  prompt=
  while [ $((SECONDS - started)) -lt 150 ]; do
    press
    judge_balloons_for 1700
    release
    judge_balloons_for 300
    prompt=$(prompt_window)
    [ -n "$prompt" ] && break
    press
    judge_balloons_for 3100
    release
    for _ in $(seq 50); do
      judge_balloon message
      prompt=$(prompt_window)
      [ -n "$prompt" ] && break 2
      [ "$(top_of "$car")" = "$car_top" ] && break
      sleep 0.1
    done
  done
  [ -n "$prompt" ] || fail "the fuel did not run out in 150 s"
  # The last balloon before the prompt said that the game is over.
  judge_balloon message
  if [ $((SECONDS - last_balloon_at)) -gt 4 ]; then
    fault "no balloon said that the game is over before the prompt (the last one" \
          "$((SECONDS - last_balloon_at)) s before it)"
  else
    expect_balloon_passed "$last_balloon" game-over
  fi
  say "the fuel ran out after $((SECONDS - started)) s;" \
      "$balloons_passed of the $balloons_seen balloons seen showed right"
}

# --- The game-over prompt ---------------------------------------------------------------------------------------
# The keys typed to test the focus come last: where the prompt has the focus, their Return answers it.
check_prompt() {
  prompt=$((prompt))
  window_names[$prompt]="game-over prompt"
  # The prompt is centred once shown, and a window manager that would give it the focus does so as it maps: the
  # checks below look a moment later.
  sleep 1
  shot prompt
  place=$(stack_place "$prompt")
  if [ -z "$place" ]; then
    fault "the game-over prompt went away by itself"
  else
    [ "$place" -gt "$(stack_place "$terminal")" ] ||
      fault "the game-over prompt is below the terminal; the screen from the top: $(describe_stacking)"
    read -r w h x y <<<"$(geometry "$prompt")"
    middle_x=$((left + E2E_PRIMARY_WIDTH / 2))
    middle_y=$(((E2E_PRIMARY_Y + ground) / 2))
    if [ $((2 * x + w - 2 * middle_x)) -gt 40 ] || [ $((2 * x + w - 2 * middle_x)) -lt -40 ] ||
       [ $((2 * y + h - 2 * middle_y)) -gt 80 ] || [ $((2 * y + h - 2 * middle_y)) -lt -80 ]; then
      fault "the game-over prompt (${w}x$h at $x,$y) is not centred on the primary monitor's work area around" \
            "$middle_x,$middle_y"
    fi
    expect_focus_kept "while the game-over prompt is shown" prompted
    held "the game-over prompt stood ${w}x$h at $x,$y"
  fi
}

case "$part" in
  play)
    check_start_panel
    check_game_start
    check_clicks
    check_raised_terminal
    check_pause_balloon
    ;;
  game-over)
    start_a_game || fail "no game started: $start_problem"
    read -r _ _ jx jy <<<"$(geometry "$jump")"
    # Where the car stands on the ground, whether that is on the ground line or not (the play part tells).
    car_top=$(top_of "$car")
    drive_until_out_of_fuel
    check_prompt
    ;;
esac
[ "$faults_found" = 0 ] || { echo "$name: $faults_found checks failed" >&2; exit 1; }
say ok
