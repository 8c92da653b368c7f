#!/usr/bin/env bash
# A shaped game window on a real X server: its shape, its window-manager hints, clicks through its hole,
# the user's keyboard focus, and a screenshot. Runs inside x-session.sh. Usage: shaped-window.sh DEMO OUTDIR
set -euo pipefail
demo=$1
out=$2
name=shaped-window
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

# An ordinary window underneath that logs its events and holds the keyboard focus.
xev -geometry 500x500+100+100 -name underlay -event button >"$out/underlay.log" 2>&1 &
side_pids+=("$!")
underlay=$(xdotool search --sync --onlyvisible --name '^underlay$' | head -n1)
xdotool windowactivate --sync "$underlay" >/dev/null 2>&1 || xdotool windowfocus --sync "$underlay"

trap stop_game EXIT
"$demo" >"$out/demo.log" 2>&1 &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^shape-demo$' | head -n1)
shaped() { xwininfo -id "$window" -shape | grep -q 'Window shape extents:  200x200+0+0'; }
wait_until 5 shaped || true

shape=$(xwininfo -id "$window" -shape)
echo "$shape" >"$out/shape.txt"
grep -q 'Window shape extents:  200x200+0+0' <<<"$shape" || fail "shape extents: $shape"
xwininfo -id "$window" | grep -q 'Override Redirect State: yes' || fail "managed by the window manager"

# A click into the hole reaches the window below; a click on the shape reaches the game window.
xdotool mousemove 250 250 click 1
wait_until 5 grep -q 'ButtonPress' "$out/underlay.log" || fail "the click in the hole did not reach the window below"
presses_below=$(grep -c 'ButtonPress' "$out/underlay.log")
xdotool mousemove 250 170 click 1
wait_until 5 grep -q 'demo-press 1' "$out/demo.log" || fail "the click on the shape did not reach the shaped window"
[ "$(grep -c 'ButtonPress' "$out/underlay.log")" = "$presses_below" ] || fail "the click on the shape went through"

# The keyboard focus stayed with the user's window.
focus=$(xdotool getwindowfocus)
[ "$focus" = "$underlay" ] || fail "focus moved from $underlay to $focus"

shot shown
# The screenshot shows the window's colour on its bands and the window below in the hole.
band=$(convert "$out/shaped-window-shown.png" -format '%[pixel:p{250,170}]' info:)
hole=$(convert "$out/shaped-window-shown.png" -format '%[pixel:p{250,250}]' info:)
[ "$band" = "srgb(220,40,40)" ] || fail "band pixel is $band"
[ "$hole" != "srgb(220,40,40)" ] || fail "the hole shows the window's colour"

# The window's own pixels carry its shape as alpha too, for compositors that draw windows by their alpha and not by
# their shape: opaque in the window's colour on the bands, fully transparent in the hole.
window_pixels=${E2E_WINDOW_PIXELS:?no window_pixels tool: set E2E_WINDOW_PIXELS}
own_pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }
own=$("$window_pixels" "$window" "$out/shaped-window-own.pam") || fail "the window's alpha does not follow its shape: $own"
[[ $own == "200x200 inside 24000 outside 16000 "* ]] || fail "the window's own pixels: $own"
[ "$(own_pixel "$out/shaped-window-own.pam" 100 20)" = "srgba(220,40,40,1)" ] || fail "a band's own pixel is not opaque red"
[ "$(own_pixel "$out/shaped-window-own.pam" 100 100)" = "srgba(0,0,0,0)" ] || fail "the hole's own pixel is not clear"
kill "$pid"
wait "$pid" 2>/dev/null || true

# Cut anew to a rectangle over part of each band and of the hole, the window is opaque in its colour where it has
# just come to show (the hole's middle) and transparent where it no longer does (the bands' ends).
"$demo" reshape >"$out/demo-reshape.log" 2>&1 &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^shape-demo$' | head -n1)
wait_until 5 grep -q 'demo-reshaped' "$out/demo-reshape.log" || fail "the demo did not cut its window anew"
own=$("$window_pixels" "$window" "$out/shaped-window-reshaped.pam") ||
  fail "after the new cut the window's alpha does not follow its shape: $own"
[[ $own == "200x200 inside 14000 outside 26000 "* ]] || fail "the window's own pixels after the new cut: $own"
[ "$(own_pixel "$out/shaped-window-reshaped.pam" 100 100)" = "srgba(220,40,40,1)" ] ||
  fail "the former hole's own pixel is not opaque red"
[ "$(own_pixel "$out/shaped-window-reshaped.pam" 10 20)" = "srgba(0,0,0,0)" ] || fail "a band's cut-off end is not clear"
import -window root "$out/shaped-window-reshaped.png"
[ "$(convert "$out/shaped-window-reshaped.png" -format '%[pixel:p{250,250}]' info:)" = "srgb(220,40,40)" ] ||
  fail "the screen does not show the window's colour where it has just come to show"
[ "$(convert "$out/shaped-window-reshaped.png" -format '%[pixel:p{160,170}]' info:)" != "srgb(220,40,40)" ] ||
  fail "the screen shows the window's colour where it no longer shows"
kill "$pid"
wait "$pid" 2>/dev/null || true

# Shown by a program that then paints nothing for a while, the window shows its picture, not the window below.
"$demo" frozen >"$out/demo-frozen.log" 2>&1 &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^shape-demo$' | head -n1)
band_shown() {
  import -window root "$out/shaped-window-unpainted.png"
  band=$(convert "$out/shaped-window-unpainted.png" -format '%[pixel:p{250,170}]' info:)
  [ "$band" = "srgb(220,40,40)" ]
}
# Looked at within half of the four seconds the demo paints nothing.
wait_until 2 band_shown || fail "before its first paint the window shows $band, not its picture"
own=$("$window_pixels" "$window" "$out/shaped-window-unpainted.pam") ||
  fail "before its first paint the window's alpha does not follow its shape: $own"
[ "$(own_pixel "$out/shaped-window-unpainted.pam" 100 20)" = "srgba(220,40,40,1)" ] ||
  fail "before its first paint a band's own pixel is not opaque red"
kill "$pid"
wait "$pid" 2>/dev/null || true

# A prompt opens without taking the keyboard from the player's window; clicked, it takes Enter.
"$demo" prompt >"$out/demo-prompt.log" 2>&1 &
pid=$!
prompt=$(xdotool search --sync --onlyvisible --name '^shape-demo-prompt$' | head -n1)
# A window manager that hands the focus to a new window does it as the window maps; half a second lets it.
sleep 0.5
shot prompt
focus=$(xdotool getwindowfocus)
[ "$focus" = "$underlay" ] || fail "the prompt took the keyboard focus from $underlay ($focus has it)"
xdotool key Return
# The key would answer at once if it reached the prompt.
sleep 0.3
grep -q 'demo-answer' "$out/demo-prompt.log" && fail "a key typed into the player's window answered the prompt"
# The program waits for the answer, so a minimised prompt comes straight back.
xdotool windowminimize "$prompt"
# (The minimise is seen first, so that a prompt that never went away does not pass.)
sleep 0.1
viewable() { xwininfo -id "$prompt" | grep -q 'IsViewable'; }
wait_until 3 viewable || fail "the minimised prompt stayed minimised"
xdotool mousemove --window "$prompt" 10 10 click 1
# The click gives the prompt the keyboard (the answer tells whether Enter reached it).
wait_until 5 prompt_has_focus || true
xdotool key Return
wait_until 3 grep -q 'demo-answer' "$out/demo-prompt.log" || true
grep -q 'demo-answer yes' "$out/demo-prompt.log" || fail "Enter after a click did not answer the prompt: $(cat "$out/demo-prompt.log")"
end_run
