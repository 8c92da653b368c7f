// Device contexts over a drawing surface, solid brushes, clipping and region filling.
#pragma once

#include <cstddef>
#include <vector>

#include "Win32Types.h"

namespace pk {

// What a device context draws on; the forms toolkit implements it over a form's persistent image.
class DrawingSurface {
 public:
  virtual ~DrawingSurface() = default;
  // Fills the given pixel rectangles with a solid colour.
  virtual void FillRects(const std::vector<RECT>& rects, COLORREF color) = 0;
};

// A device context drawing on `surface`, which must outlive it. Released with DeleteDC.
HDC CreateSurfaceDC(DrawingSurface* surface);
BOOL DeleteDC(HDC dc);

// Selects a copy of `region` as the clip region (the caller keeps its region); region 0 removes the clip.
// Returns the classification of the new clip (SIMPLEREGION for "no clip"), or ERROR for a bad handle.
int SelectClipRgn(HDC dc, HRGN region);

// The current clip rectangles; false when the device context has no clip region (or is not valid).
bool GetClipRects(HDC dc, std::vector<RECT>* rects);

// A brush; only BS_SOLID is supported (0 for any other style or a null pointer).
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// Fills the region with the brush's colour on the device context's surface, within its clip region.
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);

// The colour of a solid brush; false for a bad handle.
bool GetBrushColor(HBRUSH brush, COLORREF* color);

}  // namespace pk
