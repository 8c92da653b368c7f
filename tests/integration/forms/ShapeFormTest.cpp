// Shaping a window by a picture: its size, its outline as the window region and the picture painted inside.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "GameTestSupport.h"
#include "frm_RGN_Picture.h"
#include "mod_RGN_Proc.h"
#include "mod_RGN_UserFunction.h"
#include "win32/GdiObjects.h"

namespace {
// Stands for "not painted" in the pixel checks, so a picture pixel of exactly this colour would
// not count as paint.
constexpr COLORREF Background = RGB(10, 20, 30);

FormDesign TargetDesign() {
  FormDesign design;
  design.Name = "ShapeTarget";
  design.BackColor = Background;
  // 3000 by 1500 twips are 200 by 100 pixels.
  design.Width = 3000;
  design.Height = 1500;
  return design;
}

// Shapes one bare form, built anew for each test, and compares three results with the picture: the
// size in twips, the window region as a set of pixels, and the colours in the form's image.
// Lengths convert at 15 twips to the pixel.
class ShapeFormTest : public GameTest {
 protected:
  Form target{TargetDesign()};

  // Every pixel of the image: inside `outline` (moved by dx) the picture's own colour, elsewhere the background.
  void ExpectPainted(int index, const PixelSet& outline, int dx = 0) {
    const PicturePixels picture(frm_RGN_Picture.pPicture(static_cast<std::int16_t>(index)));
    int wrong = 0;
    for (int y = 0; y < target.ImageHeightPx(); ++y) {
      for (int x = 0; x < target.ImageWidthPx(); ++x) {
        const bool inside = outline.contains({x, y});
        const COLORREF want = inside ? picture.At(x - dx, y) : Background;
        // The counter goes up only on a mismatch, since && skips it otherwise. The first three bad
        // pixels are reported one by one and the rest only through the total, which keeps a wholly
        // wrong picture from flooding the log.
        if (target.ImagePixel(x, y) != want && ++wrong <= 3) {
          ADD_FAILURE() << "picture " << index << " pixel " << x << "," << y << (inside ? " inside" : " outside")
                        << " is " << std::hex << target.ImagePixel(x, y) << ", not " << want;
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "picture " << index;
  }

  void ExpectCleared() {
    for (int y = 0; y < target.ImageHeightPx(); ++y) {
      for (int x = 0; x < target.ImageWidthPx(); ++x) {
        // A fatal check, so the scan stops at the first pixel that is left over.
        ASSERT_EQ(target.ImagePixel(x, y), Background) << x << "," << y;
      }
    }
  }
};

TEST_F(ShapeFormTest, EveryPictureSizesShapesAndPaintsTheWindow) {
  for (int index = 0; index < 40; ++index) {
    // The same form is used for all forty pictures, so each call must also replace the size,
    // region and paint of the picture before it.
    ShapeFormByPicture(index, target, True);
    EXPECT_EQ(target.Height(), GetPictureHeight(index)) << index;
    EXPECT_EQ(target.Width(), GetPictureWidth(index)) << index;
    // Fatal, because the pixel comparison below makes sense only when the image has the picture's
    // own size.
    ASSERT_EQ(target.ImageWidthPx() * 15, GetPictureWidth(index)) << index;
    ASSERT_EQ(target.ImageHeightPx() * 15, GetPictureHeight(index)) << index;
    const PixelSet outline = PictureOutlinePixels(index);
    EXPECT_EQ(WindowRegionPixels(target), outline) << index;
    ExpectPainted(index, outline);
    EXPECT_TRUE(target.AutoRedraw());
  }
}

// A Boolean holds True or False and nothing else, so False is the one value that shapes without painting.
TEST_F(ShapeFormTest, FalseOnlySizesAndShapes) {
  ShapeFormByPicture(37, target, True);  // a painted picture first, which the unpainted shaping must clear
  ShapeFormByPicture(36, target, False);
  EXPECT_EQ(target.Width(), GetPictureWidth(36));
  EXPECT_EQ(target.Height(), GetPictureHeight(36));
  EXPECT_EQ(WindowRegionPixels(target), PictureOutlinePixels(36));
  ExpectCleared();
}

TEST_F(ShapeFormTest, UnionAddsTheOutlineToThePresentRegion) {
  ShapeFormByPicture(17, target, False);
  mod_RGN_Proc::ApplyPictureToForm(35, target, mod_RGN_Proc::ShapeToPicture, 300, 150, true);
  PixelSet want = PictureOutlinePixels(17);
  // The offset of 300 by 150 twips is 20 by 10 pixels. Merging the sets counts overlapping pixels
  // once, as a region union does.
  want.merge(PictureOutlinePixels(35, 20, 10));
  EXPECT_EQ(WindowRegionPixels(target), want);
  EXPECT_EQ(target.Width(), GetPictureWidth(17));  // shaping alone leaves the size
}

TEST_F(ShapeFormTest, UnionWithoutAPresentRegionGivesTheOutlineAlone) {
  // Makes sure of the starting point: a form that was never shaped has no region, so the union has
  // nothing to add to.
  ASSERT_FALSE(WindowRegionRects(target).has_value());
  mod_RGN_Proc::ApplyPictureToForm(35, target, mod_RGN_Proc::ShapeToPicture, 300, 150, true);
  EXPECT_EQ(WindowRegionPixels(target), PictureOutlinePixels(35, 20, 10));
}

TEST_F(ShapeFormTest, ModeZeroOnlyTurnsAutoRedrawOnAndClears) {
  ShapeFormByPicture(34, target, True);
  // Switched off first, so that finding it on afterwards proves that mode 0 did it.
  target.SetAutoRedraw(false);
  // Kept from picture 34. Calling mode 0 with picture 16 must leave this region and the size as
  // they are, and value() throws if the first shaping set no region at all.
  const auto region = WindowRegionRects(target);
  mod_RGN_Proc::ApplyPictureToForm(16, target, 0, 0, 0, false);
  EXPECT_TRUE(target.AutoRedraw());
  EXPECT_EQ(target.Width(), GetPictureWidth(34));
  EXPECT_EQ(target.Height(), GetPictureHeight(34));
  EXPECT_EQ(WindowRegionPixels(target), PixelsOf(region.value()));
  ExpectCleared();
}

TEST_F(ShapeFormTest, SizingWithABalloonIndexChangesNothing) {
  // 82 by 30 pixels, a size unlike the design's, so that a fall back to the design would show as
  // well.
  target.SetWidth(1230);
  target.SetHeight(450);
  mod_RGN_Proc::ResizeFormToPicture(10000, target);
  mod_RGN_Proc::ApplyPictureToForm(10001, target, mod_RGN_Proc::SizeToPicture, 0, 0, false);
  EXPECT_EQ(target.Width(), 1230);
  EXPECT_EQ(target.Height(), 450);
}

TEST_F(ShapeFormTest, AnOffsetOfThousandTwipsMovesOutlineAndClipBySixtySixPixels) {
  // 1000 / 15 is 66.67, and the fraction is dropped: the outline moves by 66 pixels, not 67.
  mod_RGN_Proc::ApplyPictureToForm(17, target, mod_RGN_Proc::ShapeToPicture | mod_RGN_Proc::PaintThePicture, 1000, 0,
                                   false);
  const PixelSet outline = PictureOutlinePixels(17, 66, 0);
  EXPECT_EQ(WindowRegionPixels(target), outline);
  // Painting is clipped to the moved outline: nothing outside it changes, and the car shows inside it.
  int painted = 0;
  for (int y = 0; y < target.ImageHeightPx(); ++y) {
    for (int x = 0; x < target.ImageWidthPx(); ++x) {
      if (target.ImagePixel(x, y) == Background) continue;
      EXPECT_TRUE(outline.contains({x, y})) << x << "," << y;
      ++painted;
    }
  }
  // Half the outline is a loose lower bound. It fails when little or nothing is painted, without
  // asking for exact colours.
  EXPECT_GT(painted, static_cast<int>(outline.size()) / 2);
}

TEST_F(ShapeFormTest, RepeatedShapingKeepsTheGraphicsObjectsFlat) {
  ShapeFormByPicture(17, target, True);
  // Counted after a first shaping, so the objects that a shaped form goes on holding are part of
  // the baseline.
  const std::size_t live = LiveGdiObjectCount();
  for (int round = 0; round < 50; ++round) {
    // Runs through pictures 17 to 28, painting on even rounds only. Round 13, for example, shapes
    // with picture 18 and does not paint. The union below then adds to a region that is already
    // there, so replacing and combining regions are both repeated fifty times.
    ShapeFormByPicture(17 + round % 12, target, round % 2 == 0 ? True : False);
    mod_RGN_Proc::ApplyPictureToForm(35, target, mod_RGN_Proc::ShapeToPicture | mod_RGN_Proc::PaintThePicture, 150, 0,
                                     true);
  }
  EXPECT_EQ(LiveGdiObjectCount(), live);
}
}  // namespace
