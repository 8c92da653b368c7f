// The child side of the screen-scale tests: the real game on one offscreen screen, reported line by line.
#include "ScreenReport.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "GameForms.h"
#include "MainSource.h"
#include "frm_RGN_Picture.h"
#include "mod_RGN_UserFunction.h"
#include "testing/OffscreenToolkit.h"
#include "testing/VirtualClock.h"
#include "toolkit/App.h"
#include "toolkit/Random.h"
#include "win32/Clock.h"
#include "win32/MessageBox.h"
#include "win32/ModulePath.h"
#include "win32/SystemMetrics.h"

namespace {
void Line(const std::string& text) { std::printf("%s\n", text.c_str()); }

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// "window NAME WIDTH HEIGHT WIDTH_TWIPS HEIGHT_TWIPS PICTURE_WIDTH PICTURE_HEIGHT": the window's image, which
// is as large as the window in logical pixels, beside the picture it is cut to.
void ReportWindow(const std::string& name, Form& form, int picture) {
  const Picture& shown = frm_RGN_Picture.pPicture(static_cast<std::int16_t>(picture));
  Line("window " + name + " " + std::to_string(form.ImageWidthPx()) + " " + std::to_string(form.ImageHeightPx()) + " " +
       Number(form.Width()) + " " + Number(form.Height()) + " " + std::to_string(shown.WidthPx()) + " " +
       std::to_string(shown.HeightPx()));
}

void ReportMetrics() {
  const ScreenMetrics metrics = CurrentScreenMetrics();
  Line("screen " + std::to_string(metrics.widthPx) + " " + std::to_string(metrics.heightPx));
  Line("work-area-bottom " + std::to_string(metrics.workAreaBottomPx));
  Line("twips-per-pixel " + Number(metrics.twipsPerPixelX) + " " + Number(metrics.twipsPerPixelY));
  Line("caption " + std::to_string(GetSystemMetrics(SM_CYCAPTION)));
  Line("full-screen-plus-caption " +
       std::to_string(GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION)));
  Line("ground-line " + std::to_string(GetGroundLine()));
}

// "label NAME LEFT WIDTH" in twips, for the gauge's right-aligned figures.
void ReportLabel(const std::string& name, Label& label) {
  Line("label " + name + " " + Number(label.Left()) + " " + Number(label.Width()));
}

// "text WIDTH_TWIPS BALLOON_WIDTH BALLOON_HEIGHT TEXT": the width the balloon measures and the balloon's image.
void ReportBalloon(const std::string& text) {
  ShowTalkWindow(FrmTalkWindow, text, 6000, 6000, 0);
  Line("text " + Number(FrmTalkWindow.TextWidth(text)) + " " + std::to_string(FrmTalkWindow.ImageWidthPx()) + " " +
       std::to_string(FrmTalkWindow.ImageHeightPx()) + " " + text);
}

bool RunUntilState(const std::string& state) {
  for (int pass = 0; pass < 2000 && GameState != state; ++pass) {
    if (!RunGamePass()) return false;
  }
  return GameState == state;
}

bool PlayToTheFirstMomentOfAGame() {
  if (!RunUntilState("start-wait")) return false;
  ReportWindow("start-panel", frmStart, 37);
  frmStart.Label1(0).DeliverMouseDown(1, 0, 0, 0);
  frmStart.Label1(0).DeliverMouseUp(1, 0, 0, 0);
  if (!RunUntilState("player") || !RunGamePass()) return false;
  ReportWindow("car", frmPlayer, 17 + 4 * CarIndex);
  ReportWindow("jump-button", MainForm, 16);
  ReportWindow("gauge", frmGuage, 34);
  ReportLabel("distance", frmGuage.Label1());
  ReportLabel("fuel", frmGuage.Label2());
  return true;
}
}  // namespace

int RunScreenReport(int logicalDpi, int devicePixelRatio) {
  if (!InitializeToolkitOffscreen(1920, 1080, logicalDpi, devicePixelRatio)) return 2;
  // The report plays no further than the first moment of a game: no prompt is due, and one that came is refused.
  SetDefaultModalHandler([](const ModalRequest&) { return -1; });
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("pokoracer-screen-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  SetExecutablePathForTesting((folder / "pokoracer").string());
  UseVirtualClock(100000);
  StartUp();
  RandomizeWith(20261220);

  ReportMetrics();
  const bool played = PlayToTheFirstMomentOfAGame();
  if (played) {
    for (const char* text : {"Let's go.", "Speed down.", "Game is over.", "休憩中・・・"}) ReportBalloon(text);
  }
  Line(played ? "end ok" : "end the game did not reach its first moment");

  ShutdownToolkit();
  SetExecutablePathForTesting("");
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return played ? 0 : 1;
}
