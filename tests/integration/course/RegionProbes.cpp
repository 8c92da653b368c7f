// Region look-ups of the course tests, built on the Windows-style region calls.
#include "RegionProbes.h"

#include <algorithm>

#include "mod_RGN_Data.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

namespace {
// Turns window shapes, picture outlines and rectangle lists into plain rectangle vectors that
// tests can compare. The region look-ups build a temporary region, read it through GetRegionRects
// and delete it here, so a handle passed in must not be used afterwards. The union and the
// difference first make regions from their lists with RegionOf, combine them, and read the result
// back the same way.
Rects RectsAndDelete(HRGN region) {
  Rects rects = GetRegionRects(region);
  DeleteObject(region);
  return rects;
}

Rects Combined(const Rects& a, const Rects& b, int mode) {
  const HRGN first = RegionOf(a);
  const HRGN second = RegionOf(b);
  // The first region is also the destination, so the order counts for RGN_DIFF: a minus b.
  CombineRgn(first, first, second, mode);
  DeleteObject(second);
  return RectsAndDelete(first);
}
}  // namespace

std::optional<Rects> WindowRegionRects(Window& window) {
  // GetWindowRgn copies into an existing region, so an empty one is made for it first.
  const HRGN copy = CreateRectRgn(0, 0, 0, 0);
  if (GetWindowRgn(window.hwnd(), copy) == ERROR) {
    DeleteObject(copy);
    return std::nullopt;
  }
  return RectsAndDelete(copy);
}

Rects PictureOutlineRects(int index, double x, double y) {
  // The outline table is filled on first use, through the library's own once-only call.
  EnsureRegionDataLoaded();
  return RectsAndDelete(CreatePictureRegion(index, x, y));
}

HRGN RegionOf(const Rects& rects) {
  // Starting from nothing makes an empty list an empty region, and overlapping or repeated
  // rectangles merge.
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& r : rects) {
    const HRGN piece = CreateRectRgn(r.left, r.top, r.right, r.bottom);
    CombineRgn(region, region, piece, RGN_OR);
    DeleteObject(piece);
  }
  return region;
}

Rects UnionOf(const Rects& a, const Rects& b) { return Combined(a, b, RGN_OR); }
Rects DifferenceOf(const Rects& a, const Rects& b) { return Combined(a, b, RGN_DIFF); }

bool ContainsPixel(const Rects& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(),
                     [x, y](const RECT& r) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; });
}

RECT BoundsOf(const Rects& rects) {
  if (rects.empty()) return RECT{0, 0, 0, 0};
  // Starting from a real rectangle keeps zero out of the minimum: a lone left of 40 stays 40.
  RECT bounds = rects.front();
  for (const RECT& r : rects) {
    bounds.left = std::min(bounds.left, r.left);
    bounds.top = std::min(bounds.top, r.top);
    bounds.right = std::max(bounds.right, r.right);
    bounds.bottom = std::max(bounds.bottom, r.bottom);
  }
  return bounds;
}
