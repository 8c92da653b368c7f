#!/usr/bin/env bash
# The game's pictures on an X screen of some depth, pixel for pixel against those of a run on a 24-bit screen: the
# start panel; the gauge, the greeting balloon, the jump button and the car while the greeting shows (the gauge then
# reads 0000.0 and 60.0 in every run); and, in a game paused after it has driven a while, the pause balloon and the
# gauge around its two figures (which by then read what that run drove). The 24-bit run only takes its pictures,
# for the other runs to be judged by.
# Both pictures of a pair are reduced to the colours of this screen's visual, each channel to the top bits its mask
# keeps (5, 6 and 5 on a 16-bit screen). Not one pixel may then differ: the game's pictures are opaque and its texts
# crisp, Qt and the game's own painter reduce a colour to a screen's pixel by keeping those top bits, and a
# screenshot widens them again by repeating them, which the reduction takes off exactly.
# Runs inside x-session.sh. Usage: screen-depth.sh POKORACER OUTDIR RUN [REFERENCE_RUN]
# RUN names this run's pictures (screen-depth-RUN-*.png in OUTDIR); REFERENCE_RUN names those it is judged by.
set -euo pipefail
binary=$1
out=$2
run=$3
reference=${4:-}
name=screen-depth-$run
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

folder=$(mktemp -d)
trap stop_game EXIT
launch_game "$binary" "$out/$name-game.log"

# Crops the window ID, at the geometry it had when SHOT was taken, out of SHOT into $out/$name-WHAT.png.
keep_window() {
  local id=$1 shot_file=$2 what=$3 w h x y
  read -r w h x y <<<"$4"
  convert "$shot_file" -crop "${w}x$h+$x+$y" +repage "$out/$name-$what.png"
  echo "$what: ${w}x$h at $x,$y (window $id)"
}

# Takes a screenshot of the windows named "WHAT:ID" as `shot` does, and keeps each window's part of it; fails when
# one of them moved or went away meanwhile.
keep_windows() {
  local moment=$1 pair what id before=() index=0
  shift
  for pair in "$@"; do before+=("$(geometry "${pair#*:}")"); done
  import -window root "$out/$name-$moment.png"
  for pair in "$@"; do
    what=${pair%%:*}
    id=${pair#*:}
    [ "$(geometry "$id")" = "${before[$index]}" ] || fail "the $what moved or went away while the $moment was taken"
    keep_window "$id" "$out/$name-$moment.png" "$what" "${before[$index]}"
    index=$((index + 1))
  done
}

found=$(find_window start-panel 10 81 21) || fail "no start panel of 81x21 pixels"
panel=${found%% *}
read -r _ panel_x panel_y <<<"$found"
# The panel shows its picture once it has been painted: the same two screenshots in a row.
panel_settled() {
  [ "$(window_look "$panel")" = "${last_look:-}" ] && return 0
  last_look=$(window_look "$panel")
  return 1
}
wait_until 5 panel_settled || true
keep_windows start start-panel:"$panel"

# The greeting stands for two seconds, while the game waits for it to go.
xdotool mousemove $((panel_x + 11)) $((panel_y + 11)) click 1
find_game_windows 10 || fail "no game started"
wait_until 2 balloon_painted || fail "no greeting balloon showed"
balloon=$(find_balloon) || fail "the greeting balloon went before its picture was taken"
keep_windows greeting gauge:"$gauge" greeting-balloon:"$balloon" jump-button:"$jump" car:"$car"
wait_gone balloon 4 || fail "the greeting balloon stayed"

sleep 2
choose_pause || fail "the game could not be paused"
wait_until 3 balloon_painted || fail "no pause balloon showed"
balloon=$(find_balloon)
keep_windows paused paused-gauge:"$gauge" pause-balloon:"$balloon"
say "took the pictures"

if [ -z "$reference" ]; then
  end_run
  exit 0
fi

# The bits of each channel that the screen's visual keeps, as a mask of a 16-bit quantum (the value repeated in both
# bytes: ImageMagick holds 8-bit channels as v * 257).
read -r red_mask green_mask blue_mask <<<"$(xdpyinfo | awk '/default visual id/ { wanted = $4 }
  /visual id:/ { current = $3 } /red, green, blue masks/ && current == wanted { gsub(",", ""); print $5, $6, $7 }')"
channel_quantum_mask() {
  local mask=$(($1)) bits=0
  while [ "$mask" != 0 ]; do
    bits=$((bits + (mask & 1)))
    mask=$((mask >> 1))
  done
  [ "$bits" -le 8 ] || bits=8
  local kept=$(((0xff << (8 - bits)) & 0xff))
  echo $(((kept << 8) | kept))
}
reduce() {
  convert "$1" -depth 8 -channel R -evaluate And "$(channel_quantum_mask "$red_mask")" \
          -channel G -evaluate And "$(channel_quantum_mask "$green_mask")" \
          -channel B -evaluate And "$(channel_quantum_mask "$blue_mask")" +channel "$2"
}
say "screen visual's masks: $red_mask $green_mask $blue_mask"

# The gauge's two figures (forms/frmGuage.cpp: 9,6 and 9,20, 36x11 pixels, right-aligned), and a pixel around them.
figures_hidden() {
  convert "$1" -fill black -draw "rectangle 8,5 45,17" -draw "rectangle 8,19 45,31" "$2"
}

for what in start-panel gauge greeting-balloon jump-button car pause-balloon paused-gauge; do
  mine=$out/$name-$what.png
  theirs=$out/screen-depth-$reference-$what.png
  [ -f "$theirs" ] || { fault "the $reference run left no picture of the $what"; continue; }
  mine_size=$(identify -format '%wx%h' "$mine")
  their_size=$(identify -format '%wx%h' "$theirs")
  [ "$mine_size" = "$their_size" ] || { fault "the $what is $mine_size here, $their_size on the $reference screen"; continue; }
  reduce "$mine" "$folder/mine.png"
  reduce "$theirs" "$folder/theirs.png"
  if [ "$what" = paused-gauge ]; then
    figures_hidden "$folder/mine.png" "$folder/mine.png"
    figures_hidden "$folder/theirs.png" "$folder/theirs.png"
  fi
  differing=$(compare -metric AE "$folder/mine.png" "$folder/theirs.png" "$out/$name-$what-difference.png" 2>&1 || true)
  say "$what: $differing of $((${mine_size%x*} * ${mine_size#*x})) pixels differ from the $reference screen's"
  [ "$differing" = 0 ] || fault "$differing pixels of the $what differ from the $reference screen's, reduced alike"
done
end_run
