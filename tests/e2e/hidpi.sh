#!/usr/bin/env bash
# The real game on a desktop of a given Xft.dpi: every game window is its picture's size times the whole-number
# device scale, cut to its picture's outline enlarged by that scale, and shows its picture enlarged pixel for pixel
# (no blur, nothing cut short); the start panel stands on the work area's bottom and a game starts from it.
# Runs inside x-session.sh (give it --xft-dpi). Usage: hidpi.sh POKORACER SHAPE_RECTS PICTURES_DIR SCALE OUTDIR
set -euo pipefail
binary=$1
shape_rects=$2
pictures=$3
scale=$4
out=$5
dpi=$(xrdb -query | sed -n 's/^Xft\.dpi:[[:space:]]*//p')
name="hidpi-${dpi:-96}"
# shellcheck source=SCRIPTDIR/harness.sh
source "$(dirname "$0")/harness.sh"
begin_run

# The game runs from a copy of its binary in a folder of its own, so its INI file lands there.
folder=$(mktemp -d)
trap stop_game EXIT
launch_game "$binary" "$out/$name-game.log"

picture() { echo "$pictures/picture$1.bmp"; }
# A picture's background is the colour of its top-left pixel; every other pixel is inside its outline.
background() { convert "$(picture "$1")" -format '#%[hex:p{0,0}]' info:; }

# "y x" of every screen pixel that the outline of picture N covers once enlarged by the scale, sorted.
outline_pixels() {
  convert "$(picture "$1")" -depth 8 txt:- |
    awk -F'[,: ]+' -v s="$scale" -v back="$(background "$1")" 'NR > 1 && index($0, back) == 0 {
      for (j = 0; j < s; j++) for (i = 0; i < s; i++) print $2 * s + j, $1 * s + i }' | sort -u
}

# "y x" of every pixel of the window's X bounding shape, sorted.
shape_pixels() {
  "$shape_rects" "$1" | awk '{ for (y = $2; y < $2 + $4; y++) for (x = $1; x < $1 + $3; x++) print y, x }' | sort -u
}

# The pixels of a window's shape, listed in FILE, are whole scale-by-scale squares on the window's own grid.
expect_whole_squares() {
  local what=$1 pixels=$2 missing
  # (A window that shows nothing is shaped to a pixel beyond its top-left corner, at negative coordinates.)
  missing=$(awk -v s="$scale" 'function floor_to(v) { return v - ((v % s) + s) % s }
    { seen[$1 " " $2] = 1; square[floor_to($1) " " floor_to($2)] = 1 }
    END { n = 0
          for (q in square) { split(q, at, " ")
            for (j = 0; j < s; j++) for (i = 0; i < s; i++) if (!((at[1] + j) " " (at[2] + i) in seen)) n++ }
          print n }' "$pixels")
  [ "$missing" = 0 ] || fail "$what: its shape is not made of whole ${scale}x$scale squares ($missing pixels short)"
}

# Finds the game's window of role WHAT within SECONDS, fails unless it is picture N's size times the scale, and
# reads its shape; sets `id`, `wx` and `wy` to the window and its place.
find_window_of_picture() {
  local what=$1 index=$2 seconds=$3 width height found
  read -r width height <<<"$(identify -format '%w %h' "$(picture "$index")")"
  if ! found=$(find_window "$what" "$seconds" $((width * scale)) $((height * scale))); then
    list_game_windows >&2
    fail "$what: no window of ${width}x$height pixels times $scale"
  fi
  read -r id wx wy <<<"$found"
  shape_pixels "$id" >"$out/$name-$what-shape.txt" || fail "$what: its shape could not be read"
  expect_whole_squares "$what" "$out/$name-$what-shape.txt"
}

expect_shape_of() {
  local what=$1 index
  shift
  for index in "$@"; do
    outline_pixels "$index" >"$out/$name-$what-outline-$index.txt"
    cmp -s "$out/$name-$what-shape.txt" "$out/$name-$what-outline-$index.txt" && return 0
  done
  fail "$what: its X shape is not the outline of picture $* enlarged $scale times"
}

# The picture enlarged by the scale with every pixel repeated (nearest neighbour), its background black.
enlarged_picture() {
  convert "$(picture "$1")" -fill black -opaque "$(background "$1")" -filter point -resize "$((scale * 100))%" "$2"
}

# The screen inside the window's outline is exactly picture N enlarged, outside the boxes "X,Y W,H" of picture
# pixels given after the indexes (where the window draws over its picture). Several indexes: any one of them.
expect_picture_shown() {
  picture_shown "$@" || fail "$1: $differing pixels inside its outline differ from picture ${indexes[*]} enlarged $scale times"
}

# The same test, true or false; sets `differing` and `indexes`.
picture_shown() {
  local what=$1 id=$2 x=$3 y=$4 screen=$5 w h index back box bx by bw bh
  shift 5
  read -r w h _ <<<"$(geometry "$id")"
  convert "$screen" -crop "${w}x$h+$x+$y" +repage "$out/$name-$what-crop.png"
  indexes=()
  local boxes=()
  for index in "$@"; do
    if [[ $index == *,* ]]; then boxes+=("$index"); else indexes+=("$index"); fi
  done
  # The mask: white inside the outline, black outside it and over the boxes.
  local draw=()
  for box in "${boxes[@]}"; do
    read -r bx by bw bh <<<"${box//,/ }"
    draw+=(-draw "rectangle $((bx * scale)),$((by * scale)) $(((bx + bw) * scale - 1)),$(((by + bh) * scale - 1))")
  done
  for index in "${indexes[@]}"; do
    back=$(background "$index")
    convert "$(picture "$index")" -fill white +opaque "$back" -fill black -opaque "$back" -filter point \
            -resize "$((scale * 100))%" -fill black "${draw[@]}" "$out/$name-$what-mask.png"
    enlarged_picture "$index" "$out/$name-$what-expected.png"
    convert "$out/$name-$what-expected.png" "$out/$name-$what-mask.png" -compose multiply -composite \
            "$out/$name-$what-expected-inside.png"
    convert "$out/$name-$what-crop.png" "$out/$name-$what-mask.png" -compose multiply -composite \
            "$out/$name-$what-crop-inside.png"
    differing=$(compare -metric AE "$out/$name-$what-crop-inside.png" "$out/$name-$what-expected-inside.png" \
                  null: 2>&1 || true)
    [ "$differing" = 0 ] && return 0
  done
  return 1
}

# The window's own pixels, read from the X server, are opaque inside its shape and fully transparent outside it (as
# compositors that draw windows by their alpha and not by their shape show them) and, given picture indexes and
# boxes as for expect_picture_shown, are that picture inside its outline. Sets `own` to window_pixels' report. A
# window that changes while it is read (the car turns its wheels, the course scrolls) may be caught between its new
# shape and its repaint, so it is read up to ten times.
# Without a compositor (x-session.sh --compositor) the windows are as on any X server: no alpha, cut by their shapes
# alone, and the X server composites nothing.
window_pixels=${E2E_WINDOW_PIXELS:?no window_pixels tool: set E2E_WINDOW_PIXELS}
composited=${E2E_COMPOSITED:-no}
expect_own_pixels() {
  local what=$1 id=$2
  shift 2
  if [ "$composited" != yes ]; then
    own=$("$window_pixels" "$id" 2>&1 || true)
    [[ $own == *"has depth 24, no alpha"* ]] || fail "$what: without a compositor its window has alpha: $own"
    return 0
  fi
  for _ in $(seq 10); do
    if own=$("$window_pixels" "$id" "$out/$name-$what-own.pam" 2>&1); then
      convert "$out/$name-$what-own.pam" -alpha off "$out/$name-$what-own.png"
      if [ $# = 0 ] || picture_shown "$what-own" "$id" 0 0 "$out/$name-$what-own.png" "$@"; then
        echo "$name: $what: its own pixels $own"
        return 0
      fi
    fi
    sleep 0.1
  done
  fail "$what: its own pixels do not follow its shape or its picture: $own"
}

# The start panel: picture 37, at the left end of the work area, its bottom on the work area's bottom.
area=$(xprop -root _NET_WORKAREA | sed 's/.*= //')
IFS=', ' read -r area_x area_y _ area_h _ <<<"$area"
bottom=$((area_y + area_h))
[ "$bottom" -lt 1080 ] || fail "the taskbar reserves no space: work area $area"
find_window_of_picture start-panel 37 10
expect_shape_of start-panel 37
x=$wx
y=$wy
[ "$x" = "$area_x" ] || fail "the start panel's left edge is at x $x, not $area_x"
[ $((y + 21 * scale)) = "$bottom" ] || fail "the start panel's bottom is at $((y + 21 * scale)), not $bottom"
# A window manager that follows the size hints keeps the panel at its size only if they ask for no negative base
# size (fluxbox made a panel that announced -2 by -2 65534 pixels square).
# No window manager resizes it by its size hints (fluxbox made a window announcing a negative base size 65534
# pixels square).
expect_unmanaged "the start panel" "$id"
# The screen shows the panel's picture once it has been painted.
panel_painted() {
  shot start-panel
  enlarged_picture 37 "$out/$name-start-panel-expected.png"
  convert "$out/$name-start-panel.png" -crop "$((81 * scale))x$((21 * scale))+$x+$y" +repage \
          "$out/$name-start-panel-crop.png"
  differing=$(compare -metric AE "$out/$name-start-panel-crop.png" "$out/$name-start-panel-expected.png" null: 2>&1 ||
              true)
  [ "$differing" = 0 ]
}
wait_until 3 panel_painted || true
expect_own_pixels start-panel "$id" 37
# Outside the outline the black root window shows, so the whole window's area is the picture on black.
enlarged_picture 37 "$out/$name-start-panel-expected.png"
convert "$out/$name-start-panel.png" -crop "$((81 * scale))x$((21 * scale))+$x+$y" +repage \
        "$out/$name-start-panel-crop.png"
differing=$(compare -metric AE "$out/$name-start-panel-crop.png" "$out/$name-start-panel-expected.png" null: 2>&1 ||
            true)
[ "$differing" = 0 ] || fail "$differing pixels of the start panel differ from its picture enlarged $scale times"
echo "$name: start panel $((81 * scale))x$((21 * scale)) at $x,$y, its shape and picture enlarged $scale times"

# The first car (around picture pixel 11,11) starts a game; its greeting balloon shows for two seconds.
xdotool mousemove $((x + 11 * scale)) $((y + 11 * scale)) click 1
balloon=$(wait_until 5 find_balloon) || fail "no balloon greeted the game"
read -r balloon_w balloon_h _ <<<"$(geometry "$balloon")"
[ "$balloon_h" = $((18 * scale)) ] && [ "$balloon_w" -gt $((15 * scale)) ] ||
  fail "the balloon is ${balloon_w}x$balloon_h, not $((18 * scale)) pixels tall and wider than $((15 * scale))"
[ $((balloon_w % scale)) = 0 ] || fail "the balloon is $balloon_w pixels wide, no whole number of $scale-pixel squares"
shape_pixels "$balloon" >"$out/$name-balloon-shape.txt" || fail "the balloon's shape could not be read"
expect_whole_squares balloon "$out/$name-balloon-shape.txt"
shot game-greeting
# The balloon is painted by Qt (it holds its black frame as a child widget), with alpha all the same.
expect_own_pixels balloon "$balloon"
echo "$name: balloon ${balloon_w}x$balloon_h, its shape in whole squares"

find_window_of_picture jump-button 16 5
expect_shape_of jump-button 16
jump=$id jx=$wx jy=$wy
find_window_of_picture gauge 34 5
expect_shape_of gauge 34
gauge=$id gx=$wx gy=$wy
find_window_of_picture car 17 5
# The car turns its wheels through pictures 17, 18 and 19.
expect_shape_of car 17 18 19
car=$id cx=$wx cy=$wy
wait_gone start-panel 5 || fail "the start panel stayed"
# The game's pictures are looked at once the greeting has gone and nothing stands over them.
wait_gone balloon 5 || fail "the greeting balloon stayed"
# The screen shows the three once the windows that stood over them have gone from it.
game_painted() {
  shot game
  picture_shown jump-button "$jump" "$jx" "$jy" "$out/$name-game.png" 16 &&
    picture_shown car "$car" "$cx" "$cy" "$out/$name-game.png" 17 18 19
}
wait_until 3 game_painted || true
# The gauge's two figures are drawn over its boxes (picture pixels 9..46, 5..33); the rest is its picture.
expect_picture_shown gauge "$gauge" "$gx" "$gy" "$out/$name-game.png" 34 9,5,38,29
expect_picture_shown jump-button "$jump" "$jx" "$jy" "$out/$name-game.png" 16
expect_picture_shown car "$car" "$cx" "$cy" "$out/$name-game.png" 17 18 19
expect_own_pixels gauge "$gauge" 34 9,5,38,29
expect_own_pixels jump-button "$jump" 16
expect_own_pixels car "$car" 17 18 19
echo "$name: jump button, gauge and car at their pictures' sizes times $scale, shaped and painted pixel for pixel"

# The car's outline changes as it turns its wheels: its alpha follows each new outline.
if [ "$composited" = yes ]; then
  outlines=" ${own##* shape } "
  for _ in $(seq 100); do
    [ "$(wc -w <<<"$outlines")" -ge 2 ] && break
    sleep 0.05
    report=$("$window_pixels" "$car" 2>&1) || continue
    [[ $outlines == *" ${report##* shape } "* ]] || outlines+="${report##* shape } "
  done
  [ "$(wc -w <<<"$outlines")" -ge 2 ] ||
    fail "the car's alpha followed no second outline in five seconds (last: $report)"
  expect_own_pixels car "$car" 17 18 19
  echo "$name: the car's alpha followed its outlines$outlines"
fi

# Once the course has scrolled in (its windows span the screen and show nothing until a piece arrives), every
# window of the game is whole squares of the scale: the course windows' shapes change on every tick, and each of
# them is an outline in logical pixels enlarged.
course_shown() {
  local role id
  for role in course-stones course-bridge course-scenery; do
    id=$(window_of_role "$role") &&
      "$shape_rects" "$id" 2>/dev/null | awk '$1 >= 0 && $2 >= 0 { found = 1 } END { exit !found }' && return 0
  done
  return 1
}
wait_until 30 course_shown || fail "no piece of the course came into view within 30 s"
shot game-running
count=0
course_pieces_read=no
for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
  read -r w h _ <<<"$(geometry "$id")"
  [ $((w % scale)) = 0 ] && [ $((h % scale)) = 0 ] || fail "window $id is ${w}x$h, not whole ${scale}-pixel squares"
  shape_pixels "$id" >"$out/$name-window-$id-shape.txt" || fail "the shape of window $id could not be read"
  expect_whole_squares "window $id" "$out/$name-window-$id-shape.txt"
  expect_own_pixels "window-$id" "$id"
  if [[ "$(role_of "$id")" == course-* ]] && [[ $own != *" inside 0 "* ]]; then course_pieces_read=yes; fi
  count=$((count + 1))
done
[ "$course_pieces_read" = yes ] || [ "$composited" != yes ] ||
  fail "no course window with a piece in view had its own pixels read"
[ "$count" -ge 6 ] || fail "only $count windows of the game are shown while it runs"
echo "$name: $count windows of the running game, sized and shaped in whole ${scale}x$scale squares"
end_run
