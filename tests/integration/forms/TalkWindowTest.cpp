// The speech balloon: its size from the text, its outline from the end pieces and the body, its frame and text.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "GameTestSupport.h"
#include "mod_RGN_UserFunction.h"
#include "win32/GdiObjects.h"

namespace {
constexpr COLORREF White = RGB(255, 255, 255);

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

  // The window's outline: both ends and the body between them.
  static PixelSet WindowOutline(int tailSide, double t) {
    PixelSet outline = tailSide == 0 ? BalloonPiecePixels(10000, 0) : BalloonPiecePixels(10002, 0);
    outline.merge(tailSide == 0 ? BalloonPiecePixels(10001, TwipsToPixelX(t + 120))
                                : BalloonPiecePixels(10003, TwipsToPixelX(t + 105)));
    outline.merge(Rect(tailSide == 0 ? 8 : 7, 1, TwipsToPixelX(t) + 8, 16));
    return outline;
  }

  // The frame's outline: the black borders of both ends.
  static PixelSet FrameOutline(int tailSide, double t) {
    PixelSet outline = tailSide == 0 ? BalloonPiecePixels(10004, 0) : BalloonPiecePixels(10006, 0);
    outline.merge(tailSide == 0 ? BalloonPiecePixels(10005, TwipsToPixelX(t + 120))
                                : BalloonPiecePixels(10007, TwipsToPixelX(t + 118)));
    return outline;
  }

  static PictureBox& Frame() {
    PictureBox* frame = FrmTalkWindow.FindPictureBox("MakeRGNTalkWindowWaku");
    EXPECT_NE(frame, nullptr);
    return *frame;
  }
};

TEST_F(TalkWindowTest, SizePlaceAndOutlinesFollowTheMeasuredText) {
  struct Row {
    const char* text;
    int tailSide;
  };
  const Row rows[] = {{"Let's go.", 0}, {"Let's go.", 1}, {"休憩中・・・", 0}, {"Speed down.", 1}, {"", 0}, {"", 1}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.text) + " tail " + std::to_string(row.tailSide));
    const double t = MeasuredWidth(row.text);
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
    EXPECT_EQ(WindowRegionPixels(FrmTalkWindow), WindowOutline(row.tailSide, t));
    PictureBox& frame = Frame();
    EXPECT_EQ(frame.Width(), width);
    EXPECT_GE(frame.Height(), 270) << "the whole border of the ends shows";
    EXPECT_EQ(frame.BackColor(), RGB(0, 0, 0));
    EXPECT_TRUE(frame.Visible());
    EXPECT_EQ(WindowRegionPixels(frame), FrameOutline(row.tailSide, t));
  }
}

TEST_F(TalkWindowTest, ATextOfNineHundredTwipsGivesASeventyFiveByEighteenPixelBalloon) {
  UseBalloonFont();
  const std::string text = TextOfWidth(FrmTalkWindow, 900);
  ASSERT_FALSE(text.empty()) << "no text 900 twips wide in the balloon font";
  ASSERT_EQ(MeasuredWidth(text), 900);
  for (const int tailSide : {0, 1}) {
    SCOPED_TRACE(tailSide);
    ShowTalkWindow(FrmTalkWindow, text, 3000, 9000, tailSide);
    EXPECT_EQ(FrmTalkWindow.Width(), 1125);
    EXPECT_EQ(FrmTalkWindow.Height(), 270);
    EXPECT_EQ(FrmTalkWindow.ImageWidthPx(), 75);
    EXPECT_EQ(FrmTalkWindow.ImageHeightPx(), 18);
    EXPECT_EQ(FrmTalkWindow.Left(), tailSide == 0 ? 3000 : 3000 - 1125);
    const int bodyLeft = tailSide == 0 ? 8 : 7;
    PixelSet outline = Rect(bodyLeft, 1, 68, 16);
    outline.merge(tailSide == 0 ? BalloonPiecePixels(10000, 0) : BalloonPiecePixels(10002, 0));
    outline.merge(tailSide == 0 ? BalloonPiecePixels(10001, 68) : BalloonPiecePixels(10003, 67));
    EXPECT_EQ(WindowRegionPixels(FrmTalkWindow), outline);
    PixelSet frame = tailSide == 0 ? BalloonPiecePixels(10004, 0) : BalloonPiecePixels(10006, 0);
    frame.merge(tailSide == 0 ? BalloonPiecePixels(10005, 68) : BalloonPiecePixels(10007, 67));
    EXPECT_EQ(WindowRegionPixels(Frame()), frame);
    // The body's top and bottom border: rows 1 and 15, from the body's left edge up to pixel 68.
    for (const int row : {1, 15}) {
      EXPECT_EQ(FrmTalkWindow.ImagePixel(bodyLeft - 1, row), White) << row;
      for (int x = bodyLeft; x < 68; ++x) ASSERT_EQ(FrmTalkWindow.ImagePixel(x, row), RGB(0, 0, 0)) << x << "," << row;
      EXPECT_EQ(FrmTalkWindow.ImagePixel(68, row), White) << row;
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
        black = black || pixel == RGB(0, 0, 0);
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
  EXPECT_EQ(WindowRegionPixels(FrmTalkWindow), WindowOutline(1, MeasuredWidth("Speed down.")));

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
