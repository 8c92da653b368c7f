#!/usr/bin/env bash
# Renders the forty pictures of the program on one sheet, each at four times its size with its index and pixel
# size below it, for a person to look over. Fails when a picture is missing or unreadable, or montage fails.
# Usage: pictures-sheet.sh PICTURES_DIR OUTPUT_PNG
set -euo pipefail
pictures=$1
sheet=$2
mkdir -p "$(dirname "$sheet")"
scaled=$(mktemp -d)
trap 'rm -rf "$scaled"' EXIT

missing=()
tiles=()
for index in $(seq 0 39); do
  picture="$pictures/picture$index.bmp"
  if [ ! -f "$picture" ]; then
    missing+=("picture$index.bmp")
    continue
  fi
  size=$(identify -format '%wx%h' "$picture") || { echo "unreadable picture: $picture" >&2; exit 1; }
  # Nearest-neighbour scaling keeps every pixel a sharp 4x4 block.
  convert "$picture" -scale 400% "$scaled/$index.png"
  tiles+=(-label "$index  ($size)" "$scaled/$index.png")
done
if [ "${#missing[@]}" -gt 0 ]; then
  echo "missing pictures in $pictures: ${missing[*]}" >&2
  exit 1
fi

rm -f "$sheet"
montage "${tiles[@]}" -tile 8x -geometry '324x228>+12+12' -background '#8c8c8c' -pointsize 18 "$sheet"
[ -s "$sheet" ] || { echo "montage wrote no sheet" >&2; exit 1; }
echo "picture sheet: $sheet"
