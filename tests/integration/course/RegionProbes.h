// Region look-ups of the course tests: a window's region, a picture's outline at a place, pixel membership.
#pragma once

#include <optional>
#include <vector>

#include "toolkit/Window.h"
#include "win32/Win32Types.h"

using Rects = std::vector<RECT>;

// The window's region as rectangles in its own pixels; nullopt when the window has no region.
std::optional<Rects> WindowRegionRects(Window& window);
// The outline of picture `index` placed at (x, y) twips, as the canvas places it.
Rects PictureOutlineRects(int index, double x, double y);
// The union and the difference of two rectangle lists, in the banded form that regions give.
Rects UnionOf(const Rects& a, const Rects& b);
Rects DifferenceOf(const Rects& a, const Rects& b);
// A region made of the given rectangles; the caller owns it.
HRGN RegionOf(const Rects& rects);
bool ContainsPixel(const Rects& rects, int x, int y);
// The smallest rectangle around all of them (all zero for none).
RECT BoundsOf(const Rects& rects);
