// The speech balloon: its size from the text, its outline from the end pieces and the body, its frame and text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "FormsTestSupport.h"
#include "GameTestSupport.h"
#include "mod_RGN_UserFunction.h"
#include "win32/GdiObjects.h"

namespace {
constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// The game's own balloon texts, an empty one, and texts whose last letter reaches the end of its advance.
const char* const BalloonTexts[] = {"Let's go.", "Speed down.", "Game is over.", "休憩中・・・", "", "W", "ill", "MW|"};

class TalkWindowTest : public GameTest {
 protected:
  static void UseBalloonFont() {
    FrmTalkWindow.Font().Name = "ＭＳ Ｐゴシック";
    FrmTalkWindow.Font().Size = 8.25;
  }

  // The width of `text` in the balloon's font, measured as the balloon measures it.
  static double MeasuredWidth(const std::string& text) {
    UseBalloonFont();
    return FrmTalkWindow.TextWidth(text);
  }

  static PixelSet Rect(int left, int top, int right, int bottom) { return PixelsOf({RECT{left, top, right, bottom}}); }

  // How many pixels wide a balloon piece is: it is placed by its left edge.
  static int PieceWidth(int regionIndex) { return BalloonPiecePixels(regionIndex, 0).rbegin()->first + 1; }

  // The end piece at the balloon's far end from the tail's corner (10001 or 10003) and its border line (10005 or
  // 10007), and the near ones.
  static int NearEnd(int tailSide) { return tailSide == 0 ? 10000 : 10002; }
  static int FarEnd(int tailSide) { return tailSide == 0 ? 10001 : 10003; }
  static int NearBorder(int tailSide) { return tailSide == 0 ? 10004 : 10006; }
  static int FarBorder(int tailSide) { return tailSide == 0 ? 10005 : 10007; }
  static int BodyLeft(int tailSide) { return tailSide == 0 ? 8 : 7; }

  // The window's outline for a text `textPx` pixels wide in a window `windowPx` wide: the near end at the left
  // edge, the far end flush with the right edge, and the body from the near end to 8 pixels past the text width.
  static PixelSet WindowOutline(int tailSide, int textPx, int windowPx) {
    PixelSet outline = BalloonPiecePixels(NearEnd(tailSide), 0);
    outline.merge(BalloonPiecePixels(FarEnd(tailSide), windowPx - PieceWidth(FarEnd(tailSide))));
    outline.merge(Rect(BodyLeft(tailSide), 1, textPx + 8, 16));
    return outline;
  }

  // The frame's outline: the black border lines of both ends, each lying exactly on its end piece.
  static PixelSet FrameOutline(int tailSide, int windowPx) {
    PixelSet outline = BalloonPiecePixels(NearBorder(tailSide), 0);
    outline.merge(BalloonPiecePixels(FarBorder(tailSide), windowPx - PieceWidth(FarEnd(tailSide))));
    return outline;
  }

  static PictureBox& Frame() {
    PictureBox* frame = FrmTalkWindow.FindPictureBox("MakeRGNTalkWindowWaku");
    EXPECT_NE(frame, nullptr);
    return *frame;
  }
};

TEST_F(TalkWindowTest, TextWidthsAreWholePixels) {
  for (const char* text : BalloonTexts) {
    SCOPED_TRACE(text);
    const double twips = MeasuredWidth(text);
    EXPECT_EQ(std::fmod(twips, 15), 0) << twips << " twips is no whole number of pixels";
    if (*text != '\0') {
      EXPECT_GT(twips, 0);
    }
  }
  EXPECT_EQ(MeasuredWidth(""), 0);
  EXPECT_LT(MeasuredWidth("Let's go."), MeasuredWidth("Let's go. Let's go."));
}

TEST_F(TalkWindowTest, SizePlaceAndOutlinesFollowTheMeasuredText) {
  struct Row {
    const char* text;
    int tailSide;
  };
  const Row rows[] = {{"Let's go.", 0}, {"Let's go.", 1}, {"休憩中・・・", 0}, {"Speed down.", 1}, {"", 0}, {"", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " tail " + std::to_string(row.tailSide));
    const double t = MeasuredWidth(row.text);
    const int textPx = static_cast<int>(t / 15);
    ShowTalkWindow(FrmTalkWindow, row.text, 4500, 12000, row.tailSide);
    const double width = t + 225;
    EXPECT_EQ(FrmTalkWindow.Width(), width);
    if (*row.text == '\0') {
      EXPECT_EQ(FrmTalkWindow.Width(), 225) << "the two ends side by side";
    }
    EXPECT_EQ(FrmTalkWindow.Height(), 270);
    EXPECT_EQ(FrmTalkWindow.Left(), row.tailSide == 0 ? 4500 : 4500 - width);
    EXPECT_EQ(FrmTalkWindow.Top(), 12000 - 270);
    EXPECT_TRUE(FrmTalkWindow.Visible());
    EXPECT_EQ(FrmTalkWindow.Caption(), "MakeRGNTalkWindowTitle");
    EXPECT_EQ(FrmTalkWindow.BackColor(), White);
    EXPECT_EQ(WindowRegionPixels(FrmTalkWindow), WindowOutline(row.tailSide, textPx, textPx + 15));
    PictureBox& frame = Frame();
    EXPECT_EQ(frame.Width(), width);
    EXPECT_GE(frame.Height(), 270) << "the whole border of the ends shows";
    EXPECT_EQ(frame.BackColor(), Black);
    EXPECT_TRUE(frame.Visible());
    EXPECT_EQ(WindowRegionPixels(frame), FrameOutline(row.tailSide, textPx + 15));
  }
}

// Each balloon is its text's width plus 15 pixels: 8 on the tail's side, 7 on the other. Its far end and that
// end's border line are flush with the window's right edge, so the black border covers the end's rim exactly.
TEST_F(TalkWindowTest, ABalloonIsFifteenPixelsWiderThanItsTextWithBothEndsFlush) {
  for (const char* text : BalloonTexts) {
    const double t = MeasuredWidth(text);
    EXPECT_EQ(std::fmod(t, 15), 0) << text;
    const int textPx = static_cast<int>(t / 15);
    for (const int tailSide : {0, 1}) {
      SCOPED_TRACE(std::string(text) + " tail " + std::to_string(tailSide));
      ShowTalkWindow(FrmTalkWindow, text, 3000, 9000, tailSide);
      EXPECT_EQ(FrmTalkWindow.Width(), t + 225);
      EXPECT_EQ(FrmTalkWindow.ImageWidthPx(), textPx + 15);
      EXPECT_EQ(FrmTalkWindow.ImageHeightPx(), 18);
      EXPECT_EQ(FrmTalkWindow.Left(), tailSide == 0 ? 3000 : 3000 - t - 225);
      const int windowPx = FrmTalkWindow.ImageWidthPx();
      const PixelSet outline = WindowRegionPixels(FrmTalkWindow);
      EXPECT_EQ(outline, WindowOutline(tailSide, textPx, windowPx));
      EXPECT_EQ(outline.rbegin()->first, windowPx - 1) << "the outline reaches the window's right edge";
      const PixelSet frame = WindowRegionPixels(Frame());
      EXPECT_TRUE(std::includes(outline.begin(), outline.end(), frame.begin(), frame.end()))
          << "a part of the border lies outside the window and does not show";
      EXPECT_EQ(frame, FrameOutline(tailSide, windowPx));
      // The body's top and bottom border: rows 1 and 15, from the body's left edge up to 8 pixels past the text.
      const int bodyLeft = BodyLeft(tailSide);
      for (const int row : {1, 15}) {
        EXPECT_EQ(FrmTalkWindow.ImagePixel(bodyLeft - 1, row), White) << row;
        for (int x = bodyLeft; x < textPx + 8; ++x) {
          ASSERT_EQ(FrmTalkWindow.ImagePixel(x, row), Black) << x << "," << row;
        }
        EXPECT_EQ(FrmTalkWindow.ImagePixel(textPx + 8, row), White) << row;
      }
    }
  }
}

TEST_F(TalkWindowTest, ThePrintedTextEndsInsideTheBody) {
  for (const char* text : BalloonTexts) {
    if (*text == '\0') continue;
    for (const int tailSide : {0, 1}) {
      SCOPED_TRACE(std::string(text) + " tail " + std::to_string(tailSide));
      const int textPx = static_cast<int>(MeasuredWidth(text) / 15);
      ShowTalkWindow(FrmTalkWindow, text, 3000, 9000, tailSide);
      int rightmostInk = -1;
      for (int y = 2; y < 15; ++y) {
        for (int x = 0; x < FrmTalkWindow.ImageWidthPx(); ++x) {
          if (FrmTalkWindow.ImagePixel(x, y) != White) rightmostInk = std::max(rightmostInk, x);
        }
      }
      EXPECT_GE(rightmostInk, BodyLeft(tailSide)) << "the text is printed";
      EXPECT_LT(rightmostInk, textPx + 8) << "the text runs past the body, under the far end's rim";
    }
  }
}

TEST_F(TalkWindowTest, TheTextStartsRightOfOneHundredTwentyEightTwipsOnEitherSide) {
  for (const int tailSide : {0, 1}) {
    SCOPED_TRACE(tailSide);
    ShowTalkWindow(FrmTalkWindow, "Let's go.", 3000, 9000, tailSide);
    int leftmostInk = FrmTalkWindow.ImageWidthPx();
    bool black = false;
    for (int y = 2; y < 15; ++y) {
      for (int x = 0; x < FrmTalkWindow.ImageWidthPx(); ++x) {
        const COLORREF pixel = FrmTalkWindow.ImagePixel(x, y);
        if (pixel == White) continue;
        leftmostInk = std::min(leftmostInk, x);
        black = black || pixel == Black;
      }
    }
    EXPECT_TRUE(black) << "the text is printed in black";
    EXPECT_GE(leftmostInk * 15, 128);
    EXPECT_LT(leftmostInk, 8 + 4) << "the text begins near its left margin";
  }
}

TEST_F(TalkWindowTest, ABalloonIsRebuiltFromAFreshLoadAndUnloadingClearsTheMarker) {
  ShowTalkWindow(FrmTalkWindow, "Let's go.", 3000, 9000, 0);
  ShowTalkWindow(FrmTalkWindow, "Speed down.", 3000, 9000, 1);
  EXPECT_EQ(FrmTalkWindow.RunTimeControlCount(), 1u);
  EXPECT_NE(FrmTalkWindow.FindPictureBox("MakeRGNTalkWindowWaku"), nullptr);
  const int textPx = static_cast<int>(MeasuredWidth("Speed down.") / 15);
  EXPECT_EQ(WindowRegionPixels(FrmTalkWindow), WindowOutline(1, textPx, textPx + 15));

  FrmTalkWindow.Unload();
  EXPECT_FALSE(FrmTalkWindow.IsLoaded());
  EXPECT_EQ(FrmTalkWindow.Caption(), "Form1");  // reading it loads the form afresh, from its design
  EXPECT_EQ(FrmTalkWindow.RunTimeControlCount(), 0u);
}

TEST_F(TalkWindowTest, AnyOtherTailSideGivesAPlainRectangleAtThePoint) {
  ShowTalkWindow(FrmTalkWindow, "Let's go.", 3000, 9000, 0);
  ShowTalkWindow(FrmTalkWindow, "Let's go.", 3000, 9000, 2);
  EXPECT_FALSE(WindowRegionRects(FrmTalkWindow).has_value());
  EXPECT_EQ(FrmTalkWindow.Left(), 3000);
  EXPECT_EQ(FrmTalkWindow.Top(), 9000 - 270);
  EXPECT_EQ(FrmTalkWindow.Width(), MeasuredWidth("Let's go.") + 225);
  EXPECT_EQ(FrmTalkWindow.RunTimeControlCount(), 1u);
}

TEST_F(TalkWindowTest, ManyBalloonsLeakNoGraphicsObjects) {
  FrmTalkWindow.Unload();
  const std::size_t before = LiveGdiObjectCount();
  ShowTalkWindow(FrmTalkWindow, "Let's go.", 3000, 9000, 0);
  const std::size_t withBalloon = LiveGdiObjectCount();
  const char* texts[] = {"Let's go.", "", "休憩中・・・", "Speed down.", "Game is over."};
  for (int i = 0; i < 60; ++i) {
    ShowTalkWindow(FrmTalkWindow, texts[i % 5], 3000 + 15 * i, 9000, i % 2);
    ASSERT_EQ(LiveGdiObjectCount(), withBalloon) << "balloon " << i;
  }
  FrmTalkWindow.Unload();
  EXPECT_EQ(LiveGdiObjectCount(), before);
}
}  // namespace
