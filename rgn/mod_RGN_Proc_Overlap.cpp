// The contact test of two shaped windows: their regions intersected at their relative position.
#include "mod_RGN_Proc.h"
#include "mod_RGN_Proc_Units.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

namespace mod_RGN_Proc {

bool IsWindowOverlap(Window& first, Window& second) {
  const HRGN a = CopyWindowRegion(first.hwnd());
  const HRGN b = CopyWindowRegion(second.hwnd());
  const std::int32_t dx = TwipsToPixelX(second.Left() - first.Left());
  const std::int32_t dy = TwipsToPixelY(second.Top() - first.Top());
  OffsetRgn(b, dx, dy);
  const int result = CombineRgn(a, a, b, RGN_AND);
  DeleteObject(a);
  DeleteObject(b);
  // Contact counts only when the common part is made of more than one rectangle.
  return result == COMPLEXREGION;
}

}  // namespace mod_RGN_Proc
