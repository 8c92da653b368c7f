// The contact test of two shaped windows: their outlines intersected at the windows' relative position.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "RegionProbes.h"
#include "mod_RGN_UserFunction.h"
#include "win32/GdiObjects.h"
#include "win32/Windows.h"

namespace {
FormDesign ProbeDesign(const char* name) {
  FormDesign design;
  design.Name = name;
  design.Width = 1500;
  design.Height = 1500;
  return design;
}

// Two bands of different widths: 10x5 pixels on top of a one-pixel column at x = 1.
const Rects WideOverNarrow = {{0, 0, 10, 5}, {1, 5, 2, 10}};
const Rects Square = {{0, 0, 10, 10}};
// A square with a one-pixel stub below it at x = 1.
const Rects SquareOverStub = {{0, 0, 10, 10}, {1, 10, 2, 11}};
// A frame of four bands around a hole at (3..7, 3..7).
const Rects Frame = {{0, 0, 10, 3}, {0, 3, 3, 7}, {7, 3, 10, 7}, {0, 7, 10, 10}};
const Rects InTheHole = {{3, 3, 7, 7}};

struct Case {
  const char* what;
  std::optional<Rects> first;  // nullopt: the window has no region
  std::optional<Rects> second;
  double dxTwips, dyTwips;  // second window's Left and Top minus the first's
  bool touching;
};

class OverlapTest : public GameTest {
 protected:
  Form first{ProbeDesign("OverlapFirst")};
  Form second{ProbeDesign("OverlapSecond")};

  static void Shape(Form& window, const std::optional<Rects>& rects) {
    if (rects) {
      ASSERT_NE(SetWindowRgn(window.hwnd(), RegionOf(*rects), TRUE), 0);
    } else {
      SetWindowRgn(window.hwnd(), 0, TRUE);
    }
  }

  void Place(const Case& c) {
    Shape(first, c.first);
    Shape(second, c.second);
    first.Move(3000, 4500);
    second.Move(3000 + c.dxTwips, 4500 + c.dyTwips);
  }
};

TEST_F(OverlapTest, WindowsTouchOnlyWhereTheirCommonPartHasMoreThanOneRectangle) {
  const Case cases[] = {
      {"first has no region", std::nullopt, Square, 0, 0, false},
      {"second has no region", Square, std::nullopt, 0, 0, false},
      {"neither has a region", std::nullopt, std::nullopt, 0, 0, false},
      {"single rectangles partly covering each other", Square, Square, 75, 45, false},
      {"two bands of different widths in common", WideOverNarrow, Square, 0, 0, true},
      {"only the narrow band in common", WideOverNarrow, Square, 0, 75, false},
      {"rectangles overlap but the outlines share no pixel", Frame, InTheHole, 0, 0, false},
      {"a frame over a square", Frame, Square, 0, 0, true},
      {"side by side, touching edges", Square, Square, 150, 0, false},
      {"far apart", Frame, Frame, 3000, 3000, false},
  };
  for (const Case& c : cases) {
    Place(c);
    EXPECT_EQ(IsWindowOverlap(first, second), c.touching) << c.what;
    EXPECT_EQ(IsWindowOverlap(second, first), c.touching) << c.what << ", the windows exchanged";
  }
}

TEST_F(OverlapTest, PositionsAreComparedInWholePixelsTruncatedTowardZero) {
  // Moved right by one pixel the square still covers the narrow band at x = 1, by two it misses it; moved down by
  // nine pixels it covers the last row and the stub below, by ten only the stub.
  const Case cases[] = {
      {"14 twips: 0 pixels", WideOverNarrow, Square, 14, 0, true},
      {"29 twips: 1 pixel", WideOverNarrow, Square, 29, 0, true},
      {"30 twips: 2 pixels", WideOverNarrow, Square, 30, 0, false},
      {"44 twips: 2 pixels", WideOverNarrow, Square, 44, 0, false},
      {"-29 twips: -1 pixel", WideOverNarrow, Square, -29, 0, true},
      {"149 twips down: 9 pixels", SquareOverStub, Square, 0, 149, true},
      {"150 twips down: 10 pixels", SquareOverStub, Square, 0, 150, false},
      {"149 down and 29 across: 9 and 1 pixels", SquareOverStub, Square, 29, 149, true},
  };
  for (const Case& c : cases) {
    Place(c);
    EXPECT_EQ(IsWindowOverlap(first, second), c.touching) << c.what;
    EXPECT_EQ(IsWindowOverlap(second, first), c.touching) << c.what << ", the windows exchanged";
  }
}

TEST_F(OverlapTest, TheTestChangesNothingAndKeepsNoObject) {
  Place({"", Frame, Square, 29, 0, true});
  const std::size_t live = LiveGdiObjectCount();
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(IsWindowOverlap(first, second));
  EXPECT_EQ(LiveGdiObjectCount(), live);
  EXPECT_EQ(WindowRegionRects(first), Frame);
  EXPECT_EQ(WindowRegionRects(second), Square);
  EXPECT_EQ(second.Left(), 3029);
}
}  // namespace
