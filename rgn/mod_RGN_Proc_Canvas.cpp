// Canvas forms: wide windows whose outline is the union of picture pieces, reshaped once per batch.
#include "CanvasTag.h"
#include "NumberRules.h"
#include "mod_RGN_Data.h"
#include "mod_RGN_Proc.h"
#include "mod_RGN_Proc_Units.h"
#include "toolkit/App.h"
#include "toolkit/Screen.h"
#include "win32/DeviceContext.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

namespace mod_RGN_Proc {

void BeginCanvasForm(Window& window, double mode, double width, double height) {
  EnsureRegionDataLoaded();
  // Pieces added but never applied would otherwise keep their region for the rest of the run.
  const double abandoned = ReadCanvasTag(window.Tag()).pendingRegion;
  if (abandoned != 0) DeleteObject(static_cast<HRGN>(RoundHalfEven(abandoned)));
  window.SetTag(WriteCanvasTag(0, NumberText(mode)));
  window.SetLeft(0);
  window.SetTop(0);
  window.SetAutoRedraw(true);
  window.SetWidth(width == -1 ? Screen::Width() : width);
  window.SetHeight(height == -1 ? GetGroundLine() : height);
  window.Cls();
}

void AddCanvasPicture(double index, Window& window, double& x, double& y, std::optional<COLORREF> colour) {
  x = PixelToTwipsX(TwipsToPixelX(x));
  y = PixelToTwipsY(TwipsToPixelY(y));
  const CanvasTag state = ReadCanvasTag(window.Tag());
  const auto old = static_cast<HRGN>(RoundHalfEven(state.pendingRegion));
  const HRGN added = CreatePictureRegion(index, x, y);
  if (old != 0) {
    CombineRgn(added, old, added, RGN_OR);
    DeleteObject(old);
  }
  const double mode = state.mode;
  if (mode == 1 || mode == 2) {
    if (old == 0) window.Cls();  // the first piece of a batch starts from a clear canvas
    PaintPictureClipped(index, window, x, y);
  }
  window.SetTag(WriteCanvasTag(added, NumberText(mode)));
  if (mode == 2) {
    const LOGBRUSH style{BS_SOLID, colour.value_or(window.BackColor()), 0};
    const HBRUSH brush = CreateBrushIndirect(&style);
    const HRGN silhouette = CreatePictureRegion(index, x, y);
    FillRgn(window.hdc(), silhouette, brush);
    DeleteObject(silhouette);
    DeleteObject(brush);
  }
}

void ApplyCanvasRegion(Window& window) {
  const CanvasTag state = ReadCanvasTag(window.Tag());
  const auto pending = static_cast<HRGN>(RoundHalfEven(state.pendingRegion));
  // Region 0 (no piece in the batch) removes the window's shape. A refused region is ours to delete.
  if (SetWindowRgn(window.hwnd(), pending, TRUE) == 0 && pending != 0) DeleteObject(pending);
  window.SetTag(WriteCanvasTag(0, state.modeText));
  DoEvents();
}

}  // namespace mod_RGN_Proc
