// Shaping a window by a picture: its size, its outline as the window region, and the picture painted inside.
#include "NumberRules.h"
#include "frm_RGN_Picture.h"
#include "mod_RGN_Data.h"
#include "mod_RGN_Proc.h"
#include "mod_RGN_Proc_Units.h"
#include "win32/DeviceContext.h"
#include "win32/GdiObjects.h"
#include "win32/MessageBox.h"
#include "win32/ProgramEnd.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

namespace mod_RGN_Proc {

void ApplyPictureToForm(double index, Window& window, int mode, double x, double y, bool unionWithPresent) {
  EnsureRegionDataLoaded();
  if (!window.AutoRedraw()) window.SetAutoRedraw(true);
  if (mode & SizeToPicture) ResizeFormToPicture(index, window);
  if (mode & ShapeToPicture) SetPictureRegion(index, window, x, y, unionWithPresent);
  // Cleared after the new outline and before the painting, whatever the mode.
  window.Cls();
  if (mode & PaintThePicture) PaintPictureClipped(index, window, x, y);
}

void ResizeFormToPicture(double index, Window& window) {
  const std::int32_t width = GetPictureWidth(index);
  const std::int32_t height = GetPictureHeight(index);
  if (width == 0 && height == 0) return;  // only the forty pictures have a size
  window.SetHeight(height);
  window.SetWidth(width);
}

void SetPictureRegion(double index, Window& window, double x, double y, bool unionWithPresent) {
  HRGN outline = CreatePictureRegion(index, x, y);
  if (unionWithPresent) UniteWithWindowRegion(outline, window.hwnd());
  if (SetWindowRgn(window.hwnd(), outline, TRUE) == 0) {
    MessageBox(0, "It failed in plastic surgery of a window.", ApplicationTitle(), MB_OK);
    EndProgramAtOnce(1);
  }
  // The outline belongs to the window now.
}

void PaintPictureClipped(double index, Window& window, double x, double y) {
  const HRGN clip = CreatePictureRegion(index, 0, 0);
  OffsetRgn(clip, TwipsToPixelX(x), TwipsToPixelY(y));
  const HDC dc = window.hdc();
  SelectClipRgn(dc, clip);
  window.PaintPicture(frm_RGN_Picture.pPicture(static_cast<std::int16_t>(RoundHalfEven(index))), x, y);
  SelectClipRgn(dc, 0);
  DeleteObject(clip);
}

}  // namespace mod_RGN_Proc
