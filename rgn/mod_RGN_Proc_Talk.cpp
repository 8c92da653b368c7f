// The talk window: a speech balloon sized to its text, cut from the balloon pieces, its tail on a given point.
#include "mod_RGN_Data.h"
#include "mod_RGN_Proc.h"
#include "mod_RGN_Proc_Units.h"
#include "toolkit/App.h"
#include "toolkit/Controls.h"
#include "win32/GdiObjects.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

namespace mod_RGN_Proc {
namespace {
constexpr const char* BuiltMarker = "MakeRGNTalkWindowTitle";
constexpr const char* FrameName = "MakeRGNTalkWindowWaku";
constexpr const char* BalloonFontName = "ＭＳ Ｐゴシック";
constexpr double BalloonFontSize = 8.25;
constexpr double BalloonHeight = 270;    // twips: 18 pixels at 15 twips per pixel
constexpr double EndsWidth = 120 + 105;  // twips: the two ends beside the text, 8 and 7 pixels wide
constexpr double BodyPastText = 120;     // twips: the body reaches 8 pixels past the text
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

// The pieces for a tail side: 0 puts the tail at the lower left, 1 at the lower right; no other side has pieces.
const BalloonPieces* PiecesForTail(double tailSide) {
  if (tailSide == 0) return &TailLeft;
  if (tailSide == 1) return &TailRight;
  return nullptr;
}

// A balloon built before is discarded with its frame and outline; the form loads afresh with the next use.
void StartAfresh(Form& window) {
  if (window.Caption() == BuiltMarker) window.Unload();
  window.SetCaption(BuiltMarker);
}

void UseBalloonFont(Form& window) {
  window.Font().Name = BalloonFontName;
  window.Font().Size = BalloonFontSize;
}

void SizeBalloon(Form& window, double textWidth) {
  window.SetWidth(textWidth + EndsWidth);
  window.SetHeight(BalloonHeight);
}

// The black frame: a picture box as wide as the balloon, later cut to the border lines of the ends.
PictureBox& AddBalloonFrame(Form& window, double textWidth) {
  PictureBox& frame = window.AddPictureBox(FrameName);
  frame.SetWidth(textWidth + EndsWidth);
  frame.SetBackColor(0);
  frame.SetAutoRedraw(true);
  frame.SetVisible(true);
  return frame;
}

// The body's top and bottom border, drawn between the ends.
void DrawBodyBorderLines(Form& window, double bodyLeft) {
  const double ty = PixelToTwipsY(1);
  const double right = window.Width() - 105;
  window.Line(bodyLeft, ty, right, ty, 0);
  window.Line(bodyLeft, window.Height() - 3 * ty, right, window.Height() - 3 * ty, 0);
}

// Cuts the window to its two ends and the frame to their border lines, and draws the body's border lines. Returns
// the body's rectangle as a new region, still to be united with the ends.
HRGN BuildBalloon(Form& window, PictureBox& frame, const BalloonPieces& pieces, double textWidth) {
  ApplyPictureToForm(pieces.leftEnd, window, ShapeToPicture, 0, 0, false);
  ApplyPictureToForm(pieces.rightEnd, window, ShapeToPicture, textWidth + pieces.rightEndOffset, 0, true);
  const HRGN body =
      CreateRectRgn(TwipsToPixelX(pieces.bodyLeft), 1, TwipsToPixelX(textWidth) + TwipsToPixelX(BodyPastText), 16);
  ApplyPictureToForm(pieces.leftBorder, frame, ShapeToPicture, 0, 0, false);
  ApplyPictureToForm(pieces.rightBorder, frame, ShapeToPicture, textWidth + pieces.rightBorderOffset, 0, true);
  DrawBodyBorderLines(window, pieces.bodyLeft);
  return body;
}

// The window's outline: the ends and the body of the tail side's pieces.
void ShapeBalloon(Form& window, PictureBox& frame, double tailSide, double textWidth) {
  const BalloonPieces* pieces = PiecesForTail(tailSide);
  const HRGN body = pieces != nullptr ? BuildBalloon(window, frame, *pieces, textWidth) : 0;
  if (body == 0) {
    // No pieces for any other tail side: the balloon shows as a plain rectangle.
    SetWindowRgn(window.hwnd(), 0, TRUE);
    return;
  }
  UniteWithWindowRegion(body, window.hwnd());
  if (SetWindowRgn(window.hwnd(), body, TRUE) == 0) DeleteObject(body);
}

void PrintBalloonText(Form& window, const std::string& text) {
  window.SetForeColor(0);
  window.SetCurrentY(TextTop);
  window.SetCurrentX(TextLeft);
  window.Print(text);
}

// The tail's tip on (x, y): the window stands above the point, and with the tail at the lower right, left of it.
void ShowAtTailTip(Form& window, double x, double y, double tailSide) {
  if (tailSide == 1) x -= window.Width();
  window.Move(x, y - BalloonHeight);
  window.Show();
  DoEvents();
}
}  // namespace

void ShowTalkWindow(Form& window, const std::string& text, double x, double y, double tailSide) {
  window.Cls();
  EnsureExtraRegionDataLoaded();
  StartAfresh(window);
  UseBalloonFont(window);
  const double textWidth = window.TextWidth(text);
  SizeBalloon(window, textWidth);
  PictureBox& frame = AddBalloonFrame(window, textWidth);
  window.SetBackColor(RGB(255, 255, 255));
  ShapeBalloon(window, frame, tailSide, textWidth);
  PrintBalloonText(window, text);
  ShowAtTailTip(window, x, y, tailSide);
}

}  // namespace mod_RGN_Proc
