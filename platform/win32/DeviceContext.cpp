// Device contexts over drawing surfaces, solid brushes, clip regions and FillRgn.
#include "win32/DeviceContext.h"

#include "win32/GdiObjectTable.h"

namespace pk {

namespace {
// Contexts, regions and brushes share one handle table, and each call looks its handles up by
// kind, so a handle of the wrong kind fails just like an unknown one. A context pairs a borrowed
// surface with an optional clip. SelectClipRgn sets or drops that clip, and FillRgn cuts the
// region down to it before passing pixel rectangles to the surface.
DeviceContextObject* FindDC(HDC dc) { return FindGdiObjectAs<DeviceContextObject>(dc); }
}  // namespace

HDC CreateSurfaceDC(DrawingSurface* surface) {
  if (surface == nullptr) return 0;
  return AddGdiObject(DeviceContextObject{surface, std::nullopt});
}

BOOL DeleteDC(HDC dc) {
  if (FindDC(dc) == nullptr) return FALSE;
  RemoveGdiObject(dc);
  return TRUE;
}

int SelectClipRgn(HDC dc, HRGN region) {
  DeviceContextObject* context = FindDC(dc);
  if (context == nullptr) return ERROR;
  if (region == 0) {
    context->clip.reset();
    return SIMPLEREGION;
  }
  const RegionObject* clip = FindGdiObjectAs<RegionObject>(region);
  if (clip == nullptr) return ERROR;
  // A bad region handle has already returned by now, so a failed call leaves the previous clip in
  // force.
  context->clip = clip->region;
  return context->clip->Classification();
}

bool GetClipRects(HDC dc, std::vector<RECT>* rects) {
  const DeviceContextObject* context = FindDC(dc);
  // On false, `rects` is left as the caller had it.
  if (context == nullptr || !context->clip) return false;
  if (rects != nullptr) *rects = context->clip->Rects();
  return true;
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  if (brush == nullptr || brush->lbStyle != BS_SOLID) return 0;
  return AddGdiObject(BrushObject{brush->lbColor});
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  const DeviceContextObject* context = FindDC(dc);
  const RegionObject* area = FindGdiObjectAs<RegionObject>(region);
  const BrushObject* paint = FindGdiObjectAs<BrushObject>(brush);
  if (context == nullptr || area == nullptr || paint == nullptr) return FALSE;
  // A region spanning x 0 to 10 under a clip spanning 5 to 20 fills only 5 to 10.
  const std::vector<RECT> rects =
      context->clip ? CombineRegions(area->region, *context->clip, RGN_AND)->Rects() : area->region.Rects();
  // With nothing left to fill, the surface is not called, yet the result is still TRUE.
  if (!rects.empty()) context->surface->FillRects(rects, paint->color);
  return TRUE;
}

bool GetBrushColor(HBRUSH brush, COLORREF* color) {
  const BrushObject* found = FindGdiObjectAs<BrushObject>(brush);
  if (found == nullptr) return false;
  if (color != nullptr) *color = found->color;
  return true;
}

}  // namespace pk
