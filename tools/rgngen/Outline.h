// The outline of a picture as banded rectangles: what a window shaped to the picture shows.
#pragma once

#include <vector>

#include "BitmapFile.h"

struct OutlineRect {
  int left = 0;
  int top = 0;
  int right = 0;   // exclusive
  int bottom = 0;  // exclusive
  friend bool operator==(const OutlineRect&, const OutlineRect&) = default;
};

// The background is the colour of the top-left pixel; every other pixel belongs to the outline. Each row is
// split into maximal runs of outline pixels, consecutive rows with the same runs become one band, and the
// rectangles come band by band from the top, left to right within a band.
std::vector<OutlineRect> TraceOutline(const Bitmap& image);

// Smallest left and top, largest right and bottom; all zero for no rectangles.
OutlineRect BoundingBox(const std::vector<OutlineRect>& rects);
