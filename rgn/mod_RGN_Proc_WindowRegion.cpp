// Reading a window's present region into a region of the core's own, alone or united with a new outline.
#include "mod_RGN_Proc.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

namespace mod_RGN_Proc {

HRGN CopyWindowRegion(HWND window) {
  const HRGN copy = CreateRectRgn(0, 0, 0, 0);
  GetWindowRgn(window, copy);
  return copy;
}

void UniteWithWindowRegion(HRGN region, HWND window) {
  const HRGN present = CopyWindowRegion(window);
  CombineRgn(region, present, region, RGN_OR);
  DeleteObject(present);
}

}  // namespace mod_RGN_Proc
