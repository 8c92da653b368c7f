#!/usr/bin/env bash
# The start panel's outline, shared by the scripts that check its X shape. Sourced.
# The panel's outline as left, top, right, bottom in pixels of the panel.
outline=(
  "67 1 72 2" "65 2 74 3" "63 3 76 4" "62 4 77 6" "5 6 12 7" "25 6 32 7" "45 6 52 7" "61 6 78 7" "4 7 12 8"
  "24 7 32 8" "44 7 52 8" "61 7 78 8" "3 8 13 10" "23 8 33 10" "43 8 53 10" "60 8 79 10" "3 10 16 12" "23 10 36 12"
  "43 10 56 12" "60 10 79 12" "3 12 17 13" "23 12 37 13" "43 12 57 13" "60 12 79 13" "3 13 17 14" "23 13 37 14"
  "43 13 57 14" "61 13 78 14" "3 14 16 15" "23 14 36 15" "43 14 56 15" "61 14 78 15" "5 15 7 16" "11 15 13 16"
  "25 15 27 16" "31 15 33 16" "45 15 47 16" "51 15 53 16" "62 15 77 16" "62 16 77 17" "63 17 76 18" "65 18 74 19"
  "67 19 72 20"
)
expected_rects() {
  local r left top right bottom
  for r in "${outline[@]}"; do
    read -r left top right bottom <<<"$r"
    echo "$left $top $((right - left)) $((bottom - top))"
  done
}
