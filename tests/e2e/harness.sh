#!/usr/bin/env bash
# The one harness of the end-to-end scripts, sourced by each of them: how a run reports (screenshots, faults, fatal
# failures, progress), bounded waits for conditions, the game's processes, its windows found by their role
# (WM_WINDOW_ROLE), their geometry and X stacking order, the keyboard focus, a terminal beside the game, the speech
# balloon's pixels, and stopping it all. The session itself (X server, window manager, panel) is x-session.sh's.
# A script sets `name` (the run's name, which names its pictures), `out` (the folder for them) and, when it runs the
# game, `pid` and `folder` (the game's process and its temporary folder), then calls begin_run. The stacking helpers
# run the stacking_order tool named by E2E_STACKING_ORDER, the shape helpers the shape_rects tool named by
# E2E_SHAPE_RECTS (the build sets both for its tests); the placement helpers read the monitor and panel that
# x-session.sh exports.
# shellcheck disable=SC2154  # name, out, pid and folder come from the script that sources this file

# --- Reporting ----------------------------------------------------------------------------------------------------

# Makes the run's folder for pictures and clears the pictures of an earlier run, which would read as this one's.
begin_run() {
  mkdir -p "$out"
  rm -f "$out/$name"-*.png
}
# A screenshot, named after the run: the compositor's own (E2E_SCREENSHOT, set by wayland-session.sh) where X's root
# window shows nothing of what is composed, else the X screen's.
shot() {
  if [ -n "${E2E_SCREENSHOT:-}" ]; then
    "$E2E_SCREENSHOT" "$out/$name-$1.png" || echo "$name: no screenshot $1" >&2
  else
    import -window root "$out/$name-$1.png" 2>/dev/null || true
  fi
}
# A check that fails and lets the script go on: it fails at its end (end_run), so one run tells every fault.
faults_found=0
fault() {
  faults_found=$((faults_found + 1))
  echo "FAIL ($name): $*" >&2
  shot "failure-$faults_found"
}
# A failure the script cannot go on after.
fail() {
  echo "FAIL ($name): $*" >&2
  shot failure
  exit 1
}
say() { echo "$name ($SECONDS s): $*"; }
# Ends the run: with status 1 when a fault was found, else with "ok".
end_run() {
  [ "$faults_found" = 0 ] || exit 1
  say "ok"
}

# --- Bounded waits ------------------------------------------------------------------------------------------------

# Runs COMMAND every tenth of a second until it succeeds, for up to SECONDS of the clock, however long each try
# takes (once for 0); fails when it never did.
wait_until() {
  local deadline=$((${EPOCHREALTIME/./} + $1 * 1000000))
  shift
  while :; do
    "$@" && return 0
    [ "${EPOCHREALTIME/./}" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# Whether process PID has ended (a zombie counts as ended).
process_ended() { ! kill -0 "$1" 2>/dev/null || [[ "$(ps -o stat= -p "$1" 2>/dev/null)" == Z* ]]; }

# Whether the process has ended after at most SECONDS.
ended_within() { wait_until "$2" process_ended "$1"; }

# Sends SIGNAL to the game (PID) and fails unless it ends within ten seconds with status 0; WHAT says when.
end_cleanly() {
  local game_pid=$1 signal=$2 what=$3 status=0
  kill -s "$signal" "$game_pid"
  if ! ended_within "$game_pid" 10; then
    kill -9 "$game_pid"
    fail "SIG$signal did not end the game ($what)"
  fi
  wait "$game_pid" || status=$?
  [ "$status" = 0 ] || fail "SIG$signal ($what): exit status $status"
}

# Processes that a script starts beside the game (a terminal, say); stop_game ends them too.
side_pids=()

# Ends the game (SIGTERM ends it also in the middle of a modal prompt; one that hangs is killed) and the processes
# beside it, and removes its folder. Scripts install it with `trap stop_game EXIT`.
stop_game() {
  local side
  if [ -n "${pid:-}" ]; then
    kill "$pid" 2>/dev/null || true
    ended_within "$pid" 5 || kill -9 "$pid" 2>/dev/null || true
  fi
  [ -z "${pid:-}" ] || wait "$pid" 2>/dev/null || true
  for side in "${side_pids[@]}"; do kill "$side" 2>/dev/null || true; done
  for side in "${side_pids[@]}"; do wait "$side" 2>/dev/null || true; done
  [ -z "${folder:-}" ] || rm -rf "$folder"
}

# "W H X Y" of a window, in pixels.
geometry() {
  xwininfo -id "$1" 2>/dev/null |
    awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /^  Width/{w=$2} /^  Height/{h=$2}
         END{print w, h, x, y}'
}

top_of() { geometry "$1" | cut -d' ' -f4; }

# Full charges on the ground and in the air (the caller's press and release work the jump button) until the tank is
# empty and the game's prompt shows, for up to 150 s; after each pair it waits for the prompt or for CAR to stand
# at ON_GROUND again. Sets `prompt` to the prompt's window id (empty when none came) and `started` to when the
# jumping began.
jump_until_prompt() {
  local car=$1 on_ground=$2
  prompt=""
  started=$SECONDS
  while [ -z "$prompt" ] && [ $((SECONDS - started)) -lt 150 ]; do
    press
    sleep 1.8
    release
    sleep 0.3
    press
    sleep 3.3
    release
    wait_until 10 prompt_or_landed "$car" "$on_ground" || true
  done
}

# The game's mapped windows, as X ids (hexadecimal), one a line.
game_window_ids() {
  if [ -n "${pid:-}" ]; then
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null
  else
    stacking_lines | awk '$2 == "viewable" { for (i = 4; i <= NF; i++) print $i; print $1 }'
  fi
}

# The role a window publishes in WM_WINDOW_ROLE ("car", "start-panel", ...); nothing when it publishes none.
role_of() {
  if [ "${#role_lister[@]}" -gt 0 ]; then
    listed_role_of "$1" "$("${role_lister[@]}")"
  else
    xprop -id "$1" WM_WINDOW_ROLE 2>/dev/null | sed -n 's/^WM_WINDOW_ROLE(STRING) = "\(.*\)"$/\1/p'
  fi
}

# The game's first mapped window whose role is ROLE, as a decimal id; nothing when there is none.
window_of_role() {
  local id list=
  [ "${#role_lister[@]}" = 0 ] || list=$("${role_lister[@]}")
  for id in $(game_window_ids); do
    if [ "${#role_lister[@]}" -gt 0 ]; then
      [ "$(listed_role_of "$id" "$list")" = "$1" ] || continue
    else
      [ "$(role_of "$id")" = "$1" ] || continue
    fi
    printf '%d\n' "$id"
    return 0
  done
  return 1
}

# The Windows build publishes its roles as window properties, which Wine does not carry over to X: a script that
# plays it sets role_lister to a command that prints "ROLE LEFT TOP WIDTH HEIGHT CLIENT_LEFT CLIENT_TOP CLIENT_WIDTH
# CLIENT_HEIGHT TITLE" for each window of the session with a role (window_roles.exe), and an X window has the role of
# the window whose rectangle, or client rectangle, it covers exactly (of windows of one rectangle, the one whose title
# is the X window's name). Until the game's process is known (`pid` empty),
# every mapped window of the display is looked at.
role_lister=()
listed_role_of() {
  local w h x y
  read -r w h x y <<<"$(geometry "$1")"
  [ -n "$y" ] || return 0
  tr -d '\r' <<<"$2" | awk -v x="$x" -v y="$y" -v w="$w" -v h="$h" -v title="$(xdotool getwindowname "$1" 2>/dev/null)" '
    ($2 == x && $3 == y && $4 == w && $5 == h) || ($6 == x && $7 == y && $8 == w && $9 == h) {
      name = $0; for (i = 1; i <= 9; i++) sub(/^[^ ]* /, "", name)
      count++; role = $1; if (name == title) titled = $1 }
    END { if (count == 1) print role; else if (titled != "") print titled }'
}

# Prints "ID X Y" of the game's first mapped window whose role is ROLE, looking for up to SECONDS (once for 0).
# With W and H it also fails, saying so on stderr, when that window is not W x H pixels.
find_window() {
  local role=$1 seconds=$2 width=${3:-} height=${4:-} id w h x y
  id=$(wait_until "$seconds" window_of_role "$role") || return 1
  read -r w h x y <<<"$(geometry "$id")"
  if [ -n "$width" ] && { [ "$w" != "$width" ] || [ "$h" != "$height" ]; }; then
    echo "the $role window is ${w}x$h pixels, not ${width}x$height" >&2
    return 1
  fi
  echo "$id $x $y"
}

# Whether the game's prompt shows (then `prompt` holds its window) or CAR stands at ON_GROUND.
prompt_or_landed() {
  prompt=$(window_of_role prompt) && return 0
  prompt=
  [ "$(top_of "$1")" = "$2" ]
}

# Whether the keyboard focus is in the prompt (`prompt`, as prompt_or_landed found it).
prompt_has_focus() {
  local focus
  focus=$("${E2E_STACKING_ORDER:?}" --focus)
  [ "$focus" -gt 1 ] && [ "$(toplevel_of "$focus")" = "$(toplevel_of "$prompt")" ]
}

# How many mapped windows of the whole display, of any process, have the role ROLE.
count_role_on_display() {
  local top state id rest count=0
  while read -r top state _ rest; do
    [ "$state" = viewable ] || continue
    for id in $top $rest; do [ "$(role_of "$id")" = "$1" ] && count=$((count + 1)); done
  done < <(stacking_lines)
  echo "$count"
}

# Waits up to SECONDS until the game has no mapped window whose role is ROLE.
wait_gone() { wait_until "$2" role_absent "$1"; }
role_absent() { ! window_of_role "$1" >/dev/null; }

# The root window's children in the X stacking order, bottom first, as stacking_order prints them:
# "ID STATE OVERRIDE_REDIRECT DESCENDANT...". A managed window's line is its frame's, with the window inside.
stacking_lines() { "${E2E_STACKING_ORDER:?no stacking_order tool: set E2E_STACKING_ORDER}"; }

# The game's mapped windows in the X stacking order, bottom first, as decimal ids on one line. The order is that of
# the root's children, so it holds for override-redirect windows and for managed windows in their frames alike.
game_stacking() {
  local ours top state id rest
  ours=" $(for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do printf '%d ' "$id"; done)"
  stacking_lines | while read -r top state _ rest; do
    [ "$state" = viewable ] || continue
    for id in $top $rest; do
      case "$ours" in *" $id "*) printf '%d ' "$id" ;; esac
    done
  done
  echo
}

# Fails (through the script's `fail`) unless the window bypasses the window manager: override-redirect, so no
# window manager places, raises, lists or focuses it, and absent from the managed clients' list.
expect_unmanaged() {
  local what=$1 id=$2 clients
  xwininfo -id "$id" | grep -q 'Override Redirect State: yes' || fail "$what is managed by the window manager"
  clients=$(xprop -root _NET_CLIENT_LIST 2>/dev/null || true)
  if grep -qi "$(printf '0x%x' "$id")\b" <<<"$clients"; then fail "$what is in the client list: $clients"; fi
}

# Prints field FIELD (0 for the line's number, 1 for the root's child) of the stacking line that holds window ID.
# (awk reads to the end: a reader that stops early would end the tool with SIGPIPE.)
stacking_line_of() {
  stacking_lines | awk -v id="$(($1))" -v field="$2" '
    !found { for (i = 1; i <= NF; i++) if (i != 2 && i != 3 && $i == id) { print field ? $field : NR; found = 1 } }'
}

# The place of the root's child that is the window or holds it (its frame) in the stacking order, 1 for the
# bottom; nothing when the window is not there.
stack_place() { stacking_line_of "$1" 0; }

# The root's child that is the window or holds it, in decimal.
toplevel_of() { stacking_line_of "$1" 1; }

# --- The windows of a running game, by name ---------------------------------------------------------------------

# Names of the windows a script has found, by decimal id, for the messages.
declare -A window_names=()

# What a window is, for a message: the name given to it, else its id and WM_CLASS.
describe_window() {
  local id=$(($1)) class
  if [ -n "${window_names[$id]:-}" ]; then
    echo "${window_names[$id]}"
  else
    class=$(xprop -id "$id" WM_CLASS 2>/dev/null | sed -n 's/.*= //p' | tr -d '"')
    printf '0x%x%s\n' "$id" "${class:+ ($class)}"
  fi
}

# The mapped children of the root from the top, each as the names of the known windows inside it (or its id and
# class): what a failure shows of the stacking.
describe_stacking() {
  local top state id rest known names=() w h x y
  while read -r top state _ rest; do
    [ "$state" = viewable ] || continue
    known=
    for id in $top $rest; do
      [ -n "${window_names[$id]:-}" ] && known="${known:+$known+}${window_names[$id]}"
    done
    if [ -n "$known" ]; then
      names=("$known" "${names[@]}")
    else
      # Windows wholly off the screen (a window manager's helpers) show nothing.
      read -r w h x y <<<"$(geometry "$top")"
      [ $((x + w)) -le 0 ] || [ $((y + h)) -le 0 ] || names=("$(describe_window "$top")" "${names[@]}")
    fi
  done < <(stacking_lines)
  join_names "${names[@]}"
}

# The arguments joined by commas.
join_names() {
  local first=$1
  shift
  printf '%s' "$first"
  [ $# = 0 ] || printf ', %s' "$@"
  echo
}

# Finds the windows of a game that has just started, within SECONDS, by their roles, and names them: sets `jump`,
# `gauge`, `car`, `bridge`, `stone` and `scenery` to their decimal ids. The course windows reach from the game's left
# edge (the primary monitor's, or `game_left` where a script has put a panel on the monitor's left) to the monitor's
# right edge: the stones' window as tall as a stone, the bridge's and the scenery's half the monitor tall; a course
# window of another size is a failure too.
find_game_windows() {
  local seconds=$1 found half=$((${E2E_PRIMARY_HEIGHT:-1080} / 2))
  local width=$((${E2E_PRIMARY_X:-0} + ${E2E_PRIMARY_WIDTH:-1920} - ${game_left:-${E2E_PRIMARY_X:-0}}))
  local what size variable role
  for what in "jump:jump-button:" "gauge:gauge:" "car:car:" "stone:course-stones:$width 11" \
              "bridge:course-bridge:$width $half" "scenery:course-scenery:$width $half"; do
    IFS=: read -r variable role size <<<"$what"
    # shellcheck disable=SC2086 # the size is two words
    found=$(find_window "$role" "$seconds" $size) || {
      echo "no ${size:+${size/ /x} }window of role $role for the $variable; the game's windows:" >&2
      list_game_windows >&2
      return 1
    }
    # jump, gauge, car, stone, bridge and scenery are set here by name.
    printf -v "$variable" '%d' "${found%% *}"
    seconds=2
  done
  # shellcheck disable=SC2154 # set above through printf -v
  {
    window_names[$jump]="jump button"
    window_names[$gauge]=gauge
    window_names[$car]=car
    window_names[$stone]="stone window"
    window_names[$bridge]="bridge window"
    window_names[$scenery]="scenery window"
  }
}

# Every mapped window of the game with its geometry and name, one a line.
list_game_windows() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    echo "  $(describe_window "$id") [$(role_of "$id")]: $(geometry "$id") $(xprop -id "$id" WM_NAME 2>/dev/null | sed -n 's/.*= //p')"
  done
}

# The six windows of a running game from the top, as the game stacks them.
game_window_order() { echo "$jump $gauge $bridge $car $stone $scenery"; }

# Prints what is wrong with the stacking of the running game's windows (nothing when all is well): from the top
# the jump button, the gauge, the bridge window, the car, the stone window and the scenery window, and every one
# of them above the window ABOVE (the toplevel that holds it) when given.
stacking_faults() {
  local above=${1:-} expected=() seen=() id place above_place top state rest
  read -r -a expected <<<"$(game_window_order)"
  # The six in the order the X server has them, from the top.
  while read -r top state _ rest; do
    [ "$state" = viewable ] || continue
    for id in $top $rest; do
      [[ " ${expected[*]} " == *" $id "* ]] && seen=("$id" "${seen[@]}")
    done
  done < <(stacking_lines)
  if [ "${seen[*]}" != "${expected[*]}" ]; then
    local names=()
    for id in "${seen[@]}"; do names+=("$(describe_window "$id")"); done
    echo "the game's windows are stacked (from the top) $(join_names "${names[@]}")"
  fi
  if [ -n "$above" ]; then
    above_place=$(stack_place "$above")
    for id in "${expected[@]}"; do
      place=$(stack_place "$id")
      if [ -z "$place" ] || [ -z "$above_place" ] || [ "$place" -le "$above_place" ]; then
        echo "the $(describe_window "$id") is not above the $(describe_window "$above")"
      fi
    done
  fi
}

# Waits up to SECONDS for the game's stacking to be right (see stacking_faults); prints the faults and the whole
# stacking when it does not get there.
wait_for_stacking() {
  local seconds=$1 above=${2:-} faults
  for _ in $(seq $((seconds * 10 + 1))); do
    faults=$(stacking_faults "$above")
    [ -z "$faults" ] && return 0
    sleep 0.1
  done
  echo "$faults; the screen from the top: $(describe_stacking)"
  return 1
}

# Prints what is wrong with the places of the running game's windows (nothing when all is well): the jump button,
# the car (on the ground) and the course windows stand on the ground line, the bottom of the primary monitor's work
# area; the gauge's top is level with the jump button's; all of them lie on the primary monitor, the course windows
# from its left edge.
placement_faults() {
  local ground=${E2E_PANEL_TOP:?} left=${E2E_PRIMARY_X:-0} right=$((${E2E_PRIMARY_X:-0} + ${E2E_PRIMARY_WIDTH:-1920}))
  local id w h x y jy
  read -r _ _ _ jy <<<"$(geometry "$jump")"
  for id in $jump $gauge $car $stone $bridge $scenery; do
    read -r w h x y <<<"$(geometry "$id")"
    if [ "$x" -lt "$left" ] || [ $((x + w)) -gt "$right" ]; then
      echo "the $(describe_window "$id") lies at x $x..$((x + w - 1)), off the primary monitor's $left..$((right - 1))"
    fi
    case "$id" in
      "$gauge") [ "$y" = "$jy" ] || echo "the gauge's top is at $y, the jump button's at $jy" ;;
      *) [ $((y + h)) = "$ground" ] ||
           echo "the $(describe_window "$id")'s bottom is at $((y + h)), not on the ground line $ground" ;;
    esac
    case "$id" in
      "$stone" | "$bridge" | "$scenery")
        [ "$x" = "$left" ] ||
          echo "the $(describe_window "$id") starts at x $x, not at the monitor's left edge $left" ;;
    esac
  done
}

# --- The keyboard focus and a terminal beside the game ----------------------------------------------------------

# Whether the window manager publishes PROPERTY (one of the _NET_ names) on the root window.
wm_supports() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q "\\b$1\\b"; }

# Starts an xterm on the primary monitor in colours no game picture has, reading what is typed into it into
# $folder/typed.txt; sets `terminal` to its window (decimal) and gives it the keyboard focus.
start_terminal() {
  local x=$((${E2E_PRIMARY_X:-0} + 300)) id
  : >"$folder/typed.txt"
  # The pointer on the primary monitor: i3 opens a window on the monitor of the pointer.
  xdotool mousemove "$x" 300
  # shellcheck disable=SC2016 # the inner shell expands its own argument
  xterm -name e2e-terminal -title e2e-terminal -geometry "90x24+$x+150" -bg '#1e3c78' -fg '#ffd200' \
        -e sh -c 'exec cat >"$1"' typed "$folder/typed.txt" >"$folder/xterm.log" 2>&1 &
  side_pids+=("$!")
  id=$(xdotool search --sync --onlyvisible --name '^e2e-terminal$' | head -n1)
  printf -v terminal '%d' "$id"
  window_names[$terminal]=terminal
  activate_terminal
}

# Gives the terminal the keyboard focus and raises it, as a click on it would (through the window manager when
# there is one), and waits until the focus is there.
activate_terminal() {
  if [ "${E2E_WM:-openbox}" = none ]; then
    xdotool windowraise "$terminal" windowfocus --sync "$terminal"
  else
    xdotool windowactivate --sync "$terminal" >/dev/null 2>&1 || xdotool windowraise "$terminal" windowfocus "$terminal"
  fi
  for _ in $(seq 50); do
    [ -z "$(focus_faults)" ] && return 0
    sleep 0.1
  done
  echo "the terminal did not get the keyboard focus: $(focus_faults)" >&2
  return 1
}

# Prints what is wrong with the keyboard focus (nothing when the terminal has it): the X input focus must be in the
# terminal's toplevel, and the window manager's active window, where it names one, the terminal.
focus_faults() {
  local focus focus_top terminal_top active
  focus=$("${E2E_STACKING_ORDER:?}" --focus)
  terminal_top=$(toplevel_of "$terminal")
  if [ "$focus" -le 1 ]; then
    echo "the keyboard focus is on no window ($focus)"
  else
    focus_top=$(toplevel_of "$focus")
    [ "$focus_top" = "$terminal_top" ] ||
      echo "the keyboard focus is on $(describe_window "$focus") (in $(describe_window "${focus_top:-0}"))," \
           "not in the terminal"
  fi
  if wm_supports _NET_ACTIVE_WINDOW; then
    active=$(xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*window id # //p')
    if [ -n "$active" ] && [ "$((active))" != 0 ] && [ "$((active))" != "$terminal" ]; then
      # i3 marks the game's prompt active when Qt asks it to, without giving it the keyboard (the prompt takes no
      # focus until it is pressed): that is only how i3 draws it, as long as the keys still go to the terminal.
      if [ "$(xdotool getwindowpid "$((active))" 2>/dev/null)" != "$pid" ] || [ "$focus_top" != "$terminal_top" ]; then
        echo "the window manager's active window is $(describe_window "$active"), not the terminal"
      fi
    fi
  fi
}

# Types WORD and Return and waits until the terminal has read the line: the keys went where the focus shows.
typed_faults() {
  local word=$1
  xdotool type --delay 20 "$word"
  xdotool key Return
  for _ in $(seq 30); do
    grep -qx "$word" "$folder/typed.txt" && return 0
    sleep 0.1
  done
  echo "the keys typed as '$word' did not reach the terminal (it read: $(tr '\n' '|' <"$folder/typed.txt"))"
}

# The window manager's clients (_NET_CLIENT_LIST), decimal, one a line.
client_ids() {
  local id
  for id in $(xprop -root _NET_CLIENT_LIST 2>/dev/null | sed -n 's/.*# //p' | tr -d ','); do printf '%d\n' "$id"; done
}

# Prints the game's mapped windows that the window manager lists as its clients (nothing when none is, or when it
# publishes no list).
client_list_faults() {
  local clients id
  wm_supports _NET_CLIENT_LIST || return 0
  clients=" $(client_ids | tr '\n' ' ')"
  for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    case "$clients" in
      *" $((id)) "*) echo "the window manager lists the $(describe_window "$id") among its clients" ;;
    esac
  done
}

# --- Pictures on the screen ---------------------------------------------------------------------------------------

# The bounding shape of a window as "x y w h" rectangles in its own pixels.
shape_of() { "${E2E_SHAPE_RECTS:?no shape_rects tool: set E2E_SHAPE_RECTS}" "$1"; }

# The speech balloon of the game (decimal id), when one is shown.
find_balloon() { window_of_role balloon; }

# Counts what the screen shows inside the balloon's shape, saved as PNG: prints "WHITE BLACK OTHER TOTAL", with grey
# text edges counted as black or white by their brightness and anything coloured as other. Fails when the window
# went away or moved meanwhile (a balloon is destroyed when its time is up), so that nothing was judged.
balloon_pixels() {
  local id=$1 png=$2 w h x y shape
  local before
  before=$(geometry "$id")
  read -r w h x y <<<"$before"
  [ -n "$y" ] || return 1
  import -window root -crop "${w}x$h+$x+$y" +repage "$png" 2>/dev/null || return 1
  shape=$(shape_of "$id" 2>/dev/null) || return 1
  shape=${shape//$'\n'/;}
  [ "$(geometry "$id")" = "$before" ] || return 1
  convert "$png" -depth 8 txt:- | awk -v shape="$shape" '
    BEGIN { n = split(shape, rects, ";")
            for (i = 1; i <= n; i++) if (split(rects[i], r, " ") == 4)
              for (yy = r[2]; yy < r[2] + r[4]; yy++) for (xx = r[1]; xx < r[1] + r[3]; xx++) inside[xx "," yy] = 1 }
    NR > 1 { split($1, at, /[,:]/); if (!((at[1] "," at[2]) in inside)) next
             gsub(/[()]/, "", $2); split($2, c, ","); total++
             if (c[1] - c[2] > 24 || c[2] - c[1] > 24 || c[1] - c[3] > 24 || c[3] - c[1] > 24) other++
             else if (c[1] + c[2] + c[3] >= 3 * 128) white++
             else black++ }
    END { printf "%d %d %d %d\n", white, black, other, total }'
}

# Prints what is wrong with a balloon whose pixels balloon_pixels counted as "WHITE BLACK OTHER TOTAL" (nothing
# when it shows its white body and black text): at least half of its shape white, a tenth black, almost nothing
# coloured (the desktop, the panel or a window behind it show through as coloured or dark pixels).
balloon_faults() {
  local white=${1:-0} black=${2:-0} other=${3:-0} total=${4:-0}
  if [ "$total" -lt 100 ]; then
    echo "its shape covers only $total pixels"
  elif [ $((white * 2)) -lt "$total" ] || [ $((black * 10)) -lt "$total" ] || [ $((other * 50)) -gt "$total" ]; then
    echo "of the $total pixels inside its shape $white are white, $black black and $other coloured"
  fi
}

# --- Whether the game runs ----------------------------------------------------------------------------------------

# One line for each of the car and the course windows: its place and a digest of its shape. The car's wheels turn
# and the pieces move on every tick of a running game, so the lines change while it runs and stay while it waits.
motion_state() {
  local id
  for id in $car $stone $bridge $scenery; do
    echo "$(describe_window "$id"): $(geometry "$id") $(shape_of "$id" 2>/dev/null | md5sum | cut -c1-12)"
  done
}

# Waits up to SECONDS for the game to move (see motion_state).
moves_within() {
  local before tries=$(($1 * 5))
  before=$(motion_state)
  for _ in $(seq "$tries"); do
    sleep 0.2
    [ "$(motion_state)" != "$before" ] && return 0
  done
  return 1
}

# Prints the windows that moved or changed their shape during SECONDS (nothing when the game stood still).
motion_during() {
  local before after
  before=$(motion_state)
  sleep "$1"
  after=$(motion_state)
  paste -d'\n' <(echo "$before") <(echo "$after") | awk 'NR % 2 { line = $0; next }
    $0 != line { sub(/:.*/, ""); names = names (names == "" ? "" : ", ") $0 } END { print names }'
}

# A digest of what window ID shows, to tell when it has changed.
window_look() { import -window "$1" rgb:- 2>/dev/null | md5sum; }

# Opens the jump button's popup menu with the right button and waits until it is shown, as a loaded machine may
# take a while: sets `menu` to its window. Returns 1 when no menu came within 5 s.
menu=
open_popup_menu() {
  local x y before id w
  read -r _ _ x y <<<"$(geometry "$jump")"
  before=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort)
  xdotool mousemove $((x + 8)) $((y + 49)) click 3
  for _ in $(seq 50); do
    # The Windows build shows a one-pixel owner window beside its menu, which is not the menu.
    menu=
    for id in $(comm -13 <(echo "$before") <(xdotool search --onlyvisible --pid "$pid" 2>/dev/null | sort)); do
      read -r w _ <<<"$(geometry "$id")"
      [ "${w:-0}" -gt 1 ] && { menu=$id; break; }
    done
    # The menu grabs the keyboard as it is shown; a moment more lets it take the pointer too.
    [ -n "$menu" ] && { sleep 0.2; return 0; }
    sleep 0.1
  done
  return 1
}

# Chooses 休憩/休憩解除 (pause and resume) in the jump button's popup menu: from the menu's bottom the end, the
# version, the pause. Waits until the menu has closed; a menu that did not open is a fault. When `menu_shot` names a
# screenshot, it is taken while the item is marked.
choose_pause() {
  open_popup_menu || { fault "the popup menu did not open within 5 s of the right click"; return 1; }
  xdotool key Up Up Up
  [ -z "${menu_shot:-}" ] || { sleep 0.3; shot "$menu_shot"; }
  xdotool key Return
  for _ in $(seq 30); do
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -qx "$menu" || return 0
    sleep 0.1
  done
  fault "the popup menu stayed open after 休憩 was chosen with the keys"
  return 1
}

# Launches a copy of the game in its folder, its output in LOG; sets `pid`.
launch_game() {
  cp "$1" "$folder/pokoracer"
  "$folder/pokoracer" >"$2" 2>&1 &
  pid=$!
}

# Starts a game from the start panel with the first car, finds its windows (see find_game_windows) and waits until
# the greeting has gone. Returns 1 when no game started, with what went wrong in `start_problem`.
start_problem=
# shellcheck disable=SC2034 # start_problem is read by the scripts that start games
start_a_game() {
  local found x y
  found=$(find_window start-panel 10 81 21) || { start_problem="the start panel did not appear"; return 1; }
  read -r _ x y <<<"$found"
  xdotool mousemove $((x + 11)) $((y + 11)) click 1
  find_game_windows 10 2>"$folder/start-problem" || { start_problem=$(cat "$folder/start-problem"); return 1; }
  wait_gone start-panel 5 || { start_problem="the start panel stayed after the start"; return 1; }
  # The greeting comes at once and stays two seconds.
  wait_until 2 find_balloon >/dev/null || true
  wait_gone balloon 4 || { start_problem="the greeting balloon stayed"; return 1; }
}

# Whether the balloon shows, painted: its white body and black text inside its shape (see balloon_faults).
balloon_painted() {
  local id counts
  id=$(find_balloon) || return 1
  counts=$(balloon_pixels "$id" "$out/$name-balloon-look.png") || return 1
  # shellcheck disable=SC2086 # four numbers
  [ -z "$(balloon_faults $counts)" ]
}
