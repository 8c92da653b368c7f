// The region engine on Windows, internal to the platform library: a real GDI region with value semantics and the
// views the Windows-style calls need (classification, bands). The graphics objects keep their regions as
// `RegionEngine`, the name every platform's engine header gives its class. The GDI handle is kept as an opaque
// pointer, so this header stays free of <windows.h>.
#pragma once

#include <optional>
#include <vector>

#include "win32/Win32Types.h"

namespace pk {

class GdiRegion {
 public:
  GdiRegion();
  // The union of the rectangles; empty and inverted ones are skipped.
  explicit GdiRegion(const std::vector<RECT>& rects);
  GdiRegion(const GdiRegion& other);
  GdiRegion(GdiRegion&& other) noexcept;
  GdiRegion& operator=(const GdiRegion& other);
  GdiRegion& operator=(GdiRegion&& other) noexcept;
  ~GdiRegion();

  // The system's region (an ::HRGN); null for an empty region that owns none, as a moved-from one does.
  void* Native() const { return handle_; }

  // The rectangles in GDI's band order.
  std::vector<RECT> Rects() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION, as GDI classifies the region.
  int Classification() const;
  void Offset(int dx, int dy);

 private:
  explicit GdiRegion(void* handle) : handle_(handle) {}
  friend std::optional<GdiRegion> CombineRegions(const GdiRegion& a, const GdiRegion& b, int mode);

  void* handle_;
};

// a <mode> b for RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF and RGN_COPY (b unused); nothing for any other mode.
std::optional<GdiRegion> CombineRegions(const GdiRegion& a, const GdiRegion& b, int mode);

using RegionEngine = GdiRegion;

}  // namespace pk
