// The facade: each operation forwards to the core, except the topmost call and the timed wait, which are its own.
#include "mod_RGN_UserFunction.h"

#include "NumberRules.h"
#include "mod_RGN_Proc.h"
#include "mod_RGN_Proc_Units.h"
#include "mod_RGN_Profile.h"
#include "win32/Clock.h"
#include "win32/Windows.h"

// Gives callers plain global functions for shaped windows, INI values and screen units, and keeps
// no state of its own. A canvas form is built in order: begin, add pieces, apply; between the
// calls the pending region travels in the window's Tag, so nothing else may overwrite it. Here
// only a paint value equal to True adds the painting step.
void ShapeFormByPicture(double index, Window& window, Boolean paint) {
  using namespace mod_RGN_Proc;
  const int mode = paint == True ? SizeToPicture | ShapeToPicture | PaintThePicture : SizeToPicture | ShapeToPicture;
  ApplyPictureToForm(index, window, mode, 0, 0, false);
}

void BeginCanvasForm(Window& window, double mode, double width, double height) {
  mod_RGN_Proc::BeginCanvasForm(window, mode, width, height);
}

// x and y are also outputs, rewritten to whole-pixel positions: at 15 twips per pixel, 100 comes
// back as 90.
void AddCanvasPicture(double index, Window& window, double& x, double& y, std::optional<COLORREF> colour) {
  mod_RGN_Proc::AddCanvasPicture(index, window, x, y, colour);
}

void ApplyCanvasRegion(Window& window) { mod_RGN_Proc::ApplyCanvasRegion(window); }

// Gives 0 for an index that matches no picture, such as 3.5.
std::int32_t GetPictureWidth(double index) { return mod_RGN_Proc::GetPictureWidth(index); }

std::int32_t GetPictureHeight(double index) { return mod_RGN_Proc::GetPictureHeight(index); }

bool IsWindowOverlap(Window& first, Window& second) { return mod_RGN_Proc::IsWindowOverlap(first, second); }

void SetWindowTopmost(Window& window) {
  // The zeros are ignored because of the no-move and no-size flags; a hidden window becomes
  // visible.
  SetWindowPos(window.hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW);
}

void ShowTalkWindow(Form& window, const std::string& text, double x, double y, double tailSide) {
  mod_RGN_Proc::ShowTalkWindow(window, text, x, y, tailSide);
}

std::string ReadProfileValue(const std::string& section, const std::string& key) {
  return mod_RGN_Profile::ReadProfileValue(section, key);
}

bool WriteProfileValue(const std::string& section, const std::string& key, const std::string& value) {
  return mod_RGN_Profile::WriteProfileValue(section, key, value);
}

std::vector<std::string> ReadProfileValues(const std::string& section, const std::vector<std::string>& keys) {
  return mod_RGN_Profile::ReadProfileValues(section, keys);
}

// Entries that belong together should go through one call, since separate single writes each take
// the lock and replace the file.
bool WriteProfileValues(const std::string& section, const mod_RGN_Profile::ProfileEntries& entries) {
  return mod_RGN_Profile::WriteProfileValues(section, entries);
}

std::int32_t TwipsToPixelX(double twips) { return mod_RGN_Proc::TwipsToPixelX(twips); }

std::int32_t TwipsToPixelY(double twips) { return mod_RGN_Proc::TwipsToPixelY(twips); }

std::int32_t PixelToTwipsX(double pixels) { return mod_RGN_Proc::PixelToTwipsX(pixels); }

std::int32_t PixelToTwipsY(double pixels) { return mod_RGN_Proc::PixelToTwipsY(pixels); }

std::int32_t GetGroundLine() { return mod_RGN_Proc::GetGroundLine(); }

void WaitWithEvents(double milliseconds) {
  ProcessPendingEvents();
  // The windows keep painting: a balloon shown just before must show its text during the whole wait.
  SleepWhilePainting(static_cast<DWORD>(RoundHalfEven(milliseconds < 0 ? 0 : milliseconds)));
}
