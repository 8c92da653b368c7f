// A window's persistent image through clears, back colour changes and resizes: every pixel shows what was last
// drawn on it, or else the colour it was last cleared to, or for a part a resize added, the back colour of then.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "GameTestSupport.h"
#include "frm_RGN_Picture.h"

namespace {
constexpr COLORREF Blue = RGB(10, 20, 200);
constexpr COLORREF Green = RGB(0, 160, 0);
constexpr int Car = 17;
constexpr int TwipsPerPixel = 15;

FormDesign ImageDesign() {
  FormDesign design;
  design.Name = "ImageUnderTest";
  design.BackColor = Blue;
  design.Width = 60 * TwipsPerPixel;
  design.Height = 40 * TwipsPerPixel;
  return design;
}

class WindowImageTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    frm_RGN_Picture.Load();
    window.Load();
  }

  // The car picture painted at (x, y) pixels.
  void PaintCar(int x, int y) {
    window.PaintPicture(frm_RGN_Picture.pPicture(Car), x * TwipsPerPixel, y * TwipsPerPixel);
  }

  // Counts the pixels that differ from what `want` says for each.
  template <typename Want>
  int Wrong(Want want) {
    int wrong = 0;
    for (int y = 0; y < window.ImageHeightPx(); ++y) {
      for (int x = 0; x < window.ImageWidthPx(); ++x) {
        if (window.ImagePixel(x, y) != want(x, y) && ++wrong <= 3) {
          ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << window.ImagePixel(x, y) << ", not "
                        << want(x, y);
        }
      }
    }
    return wrong;
  }

  Form window{ImageDesign()};
  const PicturePixels car{frm_RGN_Picture.pPicture(Car)};
};

TEST_F(WindowImageTest, AClearRemovesEveryPieceAndANewBackColourColoursTheWholeImage) {
  EXPECT_EQ(Wrong([](int, int) { return Blue; }), 0) << "a new window shows its back colour";
  PaintCar(3, 4);
  PaintCar(30, 20);
  EXPECT_EQ(window.ImagePixel(3 + car.Width() / 2, 4 + car.Height() / 2), car.At(car.Width() / 2, car.Height() / 2));
  window.Cls();
  EXPECT_EQ(Wrong([](int, int) { return Blue; }), 0) << "a clear leaves nothing of the pieces";
  PaintCar(10, 10);
  window.SetBackColor(Green);
  window.Cls();
  EXPECT_EQ(Wrong([](int, int) { return Green; }), 0);
}

TEST_F(WindowImageTest, AResizeKeepsWhatWasDrawnAndShowsTheBackColourInTheNewPart) {
  PaintCar(40, 25);
  // Before any clear to it, a new back colour shows only where the window grows.
  window.SetBackColor(Green);
  window.SetWidth(90 * TwipsPerPixel);
  window.SetHeight(50 * TwipsPerPixel);
  const auto grown = [this](int x, int y) {
    if (x >= 40 && x < 40 + car.Width() && y >= 25 && y < 25 + car.Height()) return car.At(x - 40, y - 25);
    return x < 60 && y < 40 ? Blue : Green;
  };
  EXPECT_EQ(Wrong(grown), 0);
  // Shrunk and grown again, the cut-off part comes back in the back colour.
  window.SetWidth(30 * TwipsPerPixel);
  window.SetWidth(90 * TwipsPerPixel);
  EXPECT_EQ(Wrong([grown](int x, int y) { return x < 30 ? grown(x, y) : Green; }), 0);
  window.Cls();
  EXPECT_EQ(Wrong([](int, int) { return Green; }), 0);
}
}  // namespace
