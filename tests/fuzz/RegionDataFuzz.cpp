// libFuzzer target: any bytes as a region data block for ExtCreateRegion. Nothing may crash or leak; a region that
// is built is canonical (Y-X bands, maximal runs), lies inside the bounding box of the block's rectangles and agrees
// with them at every rectangle's corners.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "win32/GdiObjects.h"
#include "win32/Regions.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "region fuzz: %s\n", what);
  std::abort();
}

bool Contains(const RECT& rect, LONG x, LONG y) {
  return rect.left <= x && x < rect.right && rect.top <= y && y < rect.bottom;
}

bool Covered(const std::vector<RECT>& rects, LONG x, LONG y) {
  return std::any_of(rects.begin(), rects.end(), [&](const RECT& rect) { return Contains(rect, x, y); });
}

// Bands from top to bottom that do not overlap, rectangles of a band sharing its top and bottom, runs from left to
// right with a gap between them, and two touching bands never alike (they would be one band).
void CheckCanonical(const std::vector<RECT>& rects) {
  std::size_t band = 0;
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const RECT& rect = rects[i];
    if (rect.left >= rect.right || rect.top >= rect.bottom) Fail("an empty rectangle in a region");
    if (i == band) continue;
    const RECT& before = rects[i - 1];
    if (rect.top == rects[band].top) {
      if (rect.bottom != rects[band].bottom) Fail("a band whose rectangles differ in height");
      if (rect.left <= before.right) Fail("runs of a band that touch, overlap or are out of order");
      continue;
    }
    if (rect.top < rects[band].bottom) Fail("bands that overlap or are out of order");
    band = i;
  }
  // Touching bands with the same runs should have been merged.
  std::size_t start = 0;
  while (start < rects.size()) {
    std::size_t end = start;
    while (end < rects.size() && rects[end].top == rects[start].top) ++end;
    std::size_t nextEnd = end;
    while (nextEnd < rects.size() && rects[nextEnd].top == rects[end].top) ++nextEnd;
    if (end < rects.size() && rects[end].top == rects[start].bottom && nextEnd - end == end - start) {
      bool same = true;
      for (std::size_t k = 0; k < end - start; ++k) {
        same = same && rects[start + k].left == rects[end + k].left && rects[start + k].right == rects[end + k].right;
      }
      if (same) Fail("two touching bands with the same runs");
    }
    start = end;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The block in memory aligned for its header, as a caller's RGNDATA is.
  std::vector<std::uint32_t> aligned((size + sizeof(std::uint32_t) - 1) / sizeof(std::uint32_t) + 1);
  if (size > 0) std::memcpy(aligned.data(), data, size);
  const auto* block = reinterpret_cast<const RGNDATA*>(aligned.data());
  const std::size_t live = LiveGdiObjectCount();

  const HRGN region = ExtCreateRegion(nullptr, static_cast<DWORD>(size), block);
  if (region == 0) {
    if (LiveGdiObjectCount() != live) Fail("a refused block left an object behind");
    return 0;
  }
  const std::vector<RECT> rects = GetRegionRects(region);
  CheckCanonical(rects);
  const int type = GetRegionType(region);
  const int expected = rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
  if (type != expected) Fail("the region's type does not match its rectangles");

  // Every corner pixel of every non-empty input rectangle is inside the region, and every region rectangle's
  // corner pixels are inside some input rectangle.
  std::vector<RECT> input(block->rdh.nCount);
  if (!input.empty()) std::memcpy(input.data(), data + block->rdh.dwSize, input.size() * sizeof(RECT));
  std::erase_if(input, [](const RECT& rect) { return rect.left >= rect.right || rect.top >= rect.bottom; });
  if (!input.empty()) {
    RECT bound = input.front();
    for (const RECT& rect : input) {
      bound = {std::min(bound.left, rect.left), std::min(bound.top, rect.top), std::max(bound.right, rect.right),
               std::max(bound.bottom, rect.bottom)};
    }
    for (const RECT& rect : rects) {
      if (rect.left < bound.left || rect.top < bound.top || rect.right > bound.right || rect.bottom > bound.bottom) {
        Fail("a rectangle of the region lies outside the block's bound");
      }
    }
  }
  const auto agreeAtCorners = [](const std::vector<RECT>& from, const std::vector<RECT>& into) {
    for (const RECT& rect : from) {
      for (const LONG x : {rect.left, rect.right - 1}) {
        for (const LONG y : {rect.top, rect.bottom - 1}) {
          if (!Covered(into, x, y)) Fail("the region and the block's rectangles cover different pixels");
        }
      }
    }
  };
  agreeAtCorners(input, rects);
  agreeAtCorners(rects, input);

  if (DeleteObject(region) == FALSE || LiveGdiObjectCount() != live) Fail("the region was not deleted");
  return 0;
}
