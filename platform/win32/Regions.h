// Windows-style regions: canonical Y-X banded rectangle lists, kept on pixman.
#pragma once

#include <vector>

#include "Win32Types.h"

namespace pk {

// A rectangular region; reversed corners are swapped, as GDI does.
HRGN CreateRectRgn(int left, int top, int right, int bottom);

// Builds a region from an RGNDATA block of `byteCount` bytes (header plus rectangles). Only the identity
// transform (or none) is accepted. Returns 0 when the header, the byte count or the transform is not valid.
HRGN ExtCreateRegion(const XFORM* transform, DWORD byteCount, const RGNDATA* data);

// dest := src1 <mode> src2 (dest may be one of the sources; RGN_COPY ignores src2).
// Returns NULLREGION, SIMPLEREGION or COMPLEXREGION for the result, or ERROR for a bad handle or mode.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode);

// Moves the region; returns its classification, or ERROR for a bad handle.
int OffsetRgn(HRGN region, int dx, int dy);

// The region's classification without changing it; ERROR for a bad handle.
int GetRegionType(HRGN region);

// The region's rectangles in band order; empty for an empty region or a bad handle.
std::vector<RECT> GetRegionRects(HRGN region);

bool IsRegionHandle(HRGN region);

}  // namespace pk
