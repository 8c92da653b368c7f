// Tracing a picture's outline into bands of maximal runs.
#include "Outline.h"

#include <algorithm>
#include <utility>

namespace {

using Runs = std::vector<std::pair<int, int>>;  // [start, end) of each run, left to right

// Neighbouring pixels of different colours stay in one run as long as neither is the background.
// With '.' as background, the row ".##.#." gives [1, 3) and [4, 5).
Runs RowRuns(const Bitmap& image, int y, const Rgb& background) {
  Runs runs;
  int x = 0;
  while (x < image.width) {
    if (image.At(x, y) == background) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < image.width && image.At(x, y) != background) ++x;
    runs.emplace_back(start, x);
  }
  return runs;
}

}  // namespace

// The top-left pixel's colour counts as background everywhere, even inside the shape. If rows 2 to
// 4 all hold the single run [1, 3), they become one rectangle {1, 2, 3, 5}. Rectangles come out by
// band from the top, left to right within each.
std::vector<OutlineRect> TraceOutline(const Bitmap& image) {
  std::vector<OutlineRect> rects;
  if (image.width <= 0 || image.height <= 0) return rects;
  const Rgb background = image.At(0, 0);
  Runs bandRuns;
  int bandTop = 0;
  auto closeBand = [&](int bandBottom) {
    for (const auto& [start, end] : bandRuns) rects.push_back({start, bandTop, end, bandBottom});
  };
  for (int y = 0; y < image.height; ++y) {
    Runs runs = RowRuns(image, y, background);
    if (runs == bandRuns && !runs.empty()) continue;  // same runs as the row above: the band grows
    closeBand(y);
    bandRuns = std::move(runs);
    bandTop = y;
  }
  // No later row ends the last band, so it is closed here.
  closeBand(image.height);
  return rects;
}

// Starting from the first rectangle instead of zeros keeps the origin out of the box.
OutlineRect BoundingBox(const std::vector<OutlineRect>& rects) {
  if (rects.empty()) return {};
  OutlineRect box = rects.front();
  for (const OutlineRect& r : rects) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}
