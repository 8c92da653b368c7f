// The talk window: a speech balloon sized to its text, cut from the balloon pieces, its tail on a given point.
#include "NumberRules.h"
#include "mod_RGN_Data.h"
#include "mod_RGN_Proc.h"
#include "toolkit/App.h"
#include "toolkit/Controls.h"
#include "toolkit/Screen.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

namespace mod_RGN_Proc {
namespace {
constexpr const char* BuiltMarker = "MakeRGNTalkWindowTitle";
constexpr const char* FrameName = "MakeRGNTalkWindowWaku";
constexpr double BalloonHeight = 270;  // twips: 18 pixels at 15 twips per pixel
constexpr double TextLeft = 128;
constexpr double TextTop = 52;

// The pieces of one tail side: the window's two ends, the frame's two border lines and where they go.
struct BalloonPieces {
  int leftEnd, rightEnd, leftBorder, rightBorder;
  double rightEndOffset;     // added to the text width
  double rightBorderOffset;  // added to the text width
  double bodyLeft;           // twips, where the body and its border lines start
};

constexpr BalloonPieces TailLeft{10000, 10001, 10004, 10005, 120, 120, 120};
constexpr BalloonPieces TailRight{10002, 10003, 10006, 10007, 105, 118, 105};

HRGN BuildBalloon(Form& window, PictureBox& frame, const BalloonPieces& pieces, double textWidth, double tx) {
  ApplyPictureToForm(pieces.leftEnd, window, ShapeToPicture, 0, 0, false);
  ApplyPictureToForm(pieces.rightEnd, window, ShapeToPicture, textWidth + pieces.rightEndOffset, 0, true);
  const HRGN body = CreateRectRgn(IntegerDivide(pieces.bodyLeft, tx), 1,
                                  IntegerDivide(textWidth, tx) + IntegerDivide(120, tx), 16);
  ApplyPictureToForm(pieces.leftBorder, frame, ShapeToPicture, 0, 0, false);
  ApplyPictureToForm(pieces.rightBorder, frame, ShapeToPicture, textWidth + pieces.rightBorderOffset, 0, true);
  const double ty = RoundHalfEven(Screen::TwipsPerPixelY());
  const double right = window.Width() - 105;
  window.Line(pieces.bodyLeft, ty, right, ty, 0);
  window.Line(pieces.bodyLeft, window.Height() - 3 * ty, right, window.Height() - 3 * ty, 0);
  return body;
}
}  // namespace

void ShowTalkWindow(Form& window, const std::string& text, double x, double y, double tailSide) {
  window.Cls();
  if (ExtraRegionDataLoaded != -1) {
    LoadExtraRegionData();
    ExtraRegionDataLoaded = -1;
  }
  y -= BalloonHeight;
  // A balloon built before is discarded with its frame and outline; the form loads afresh below.
  if (window.Caption() == BuiltMarker) window.Unload();
  window.SetCaption(BuiltMarker);
  window.Font().Name = "ＭＳ Ｐゴシック";
  window.Font().Size = 8.25;
  window.SetWidth(window.TextWidth(text) + 120 + 105);
  window.SetHeight(BalloonHeight);
  const double tx = RoundHalfEven(Screen::TwipsPerPixelX());

  PictureBox& frame = window.AddPictureBox(FrameName);
  frame.SetWidth(window.TextWidth(text) + 120 + 105);
  frame.SetBackColor(0);
  frame.SetAutoRedraw(true);
  frame.SetVisible(true);
  window.SetBackColor(RGB(255, 255, 255));

  HRGN body = 0;
  if (tailSide == 0) {
    body = BuildBalloon(window, frame, TailLeft, window.TextWidth(text), tx);
  } else if (tailSide == 1) {
    body = BuildBalloon(window, frame, TailRight, window.TextWidth(text), tx);
  }

  if (body != 0) {
    const HRGN present = CreateRectRgn(0, 0, 0, 0);
    GetWindowRgn(window.hwnd(), present);
    CombineRgn(body, present, body, RGN_OR);
    DeleteObject(present);
    if (SetWindowRgn(window.hwnd(), body, TRUE) == 0) DeleteObject(body);
  } else {
    // No pieces for any other tail side: the balloon shows as a plain rectangle.
    SetWindowRgn(window.hwnd(), 0, TRUE);
  }

  if (tailSide == 1) x -= window.Width();
  window.SetForeColor(0);
  window.SetCurrentY(TextTop);
  window.SetCurrentX(TextLeft);
  window.Print(text);
  window.Move(x, y);
  window.Show();
  DoEvents();
}

}  // namespace mod_RGN_Proc
