// The region engine on POSIX systems, internal to the platform library: a pixman region with value semantics and its
// GDI views (classification, bands). The graphics objects keep their regions as `RegionEngine`, the name every
// platform's engine header gives its class.
#pragma once

#include <pixman.h>

#include <optional>
#include <vector>

#include "win32/Win32Types.h"

namespace pk {

class PixmanRegion {
 public:
  PixmanRegion();
  // The union of the rectangles; empty and inverted ones are skipped.
  explicit PixmanRegion(const std::vector<RECT>& rects);
  PixmanRegion(const PixmanRegion& other);
  PixmanRegion(PixmanRegion&& other) noexcept;
  PixmanRegion& operator=(const PixmanRegion& other);
  PixmanRegion& operator=(PixmanRegion&& other) noexcept;
  ~PixmanRegion();

  pixman_region32_t* Raw() { return &region_; }
  const pixman_region32_t* Raw() const { return &region_; }

  // The rectangles in pixman's band order, which is the order GDI gives.
  std::vector<RECT> Rects() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION by the number of rectangles.
  int Classification() const;
  void Offset(int dx, int dy);

 private:
  pixman_region32_t region_;
};

// a <mode> b for RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF and RGN_COPY (b unused); nothing for any other mode.
std::optional<PixmanRegion> CombineRegions(const PixmanRegion& a, const PixmanRegion& b, int mode);

using RegionEngine = PixmanRegion;

}  // namespace pk
