// Rectangles of a window's image in its pixels, and a read-only view of the image's 32-bit pixel rows.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

// A half-open rectangle: `right` and `bottom` lie just outside it.
struct PixelArea {
  int left = 0, top = 0, right = 0, bottom = 0;

  bool Empty() const { return left >= right || top >= bottom; }
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  PixelArea Intersected(const PixelArea& other) const {
    return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
            std::min(bottom, other.bottom)};
  }
  // The bounding rectangle of both; an empty one adds nothing.
  PixelArea United(const PixelArea& other) const {
    if (Empty()) return other;
    if (other.Empty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }
  bool Overlaps(const PixelArea& other) const { return !Intersected(other).Empty(); }
  bool Contains(const PixelArea& inner) const { return Intersected(inner) == inner; }
  bool operator==(const PixelArea&) const = default;
};

// The pixels of an image as the backend stores them: `width` x `height` 32-bit words, rows `stride` words apart.
struct PixelRows {
  const std::uint32_t* bits = nullptr;
  int width = 0;
  int height = 0;
  std::ptrdiff_t stride = 0;

  const std::uint32_t* Row(int y) const { return bits + static_cast<std::ptrdiff_t>(y) * stride; }
  PixelArea Rect() const { return {0, 0, width, height}; }
};
