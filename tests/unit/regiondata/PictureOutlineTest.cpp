// The picture slots against the pictures: sizes of the outlines, the slots given in full, shared outlines,
// and every slot covering exactly the pixels of its picture that differ from the background.
#include <gtest/gtest.h>

#include <string>

#include "BitmapFile.h"
#include "EmbeddedAssets.h"
#include "RegionDataTesting.h"

namespace {

class PictureOutlines : public testing::Test {
 protected:
  void SetUp() override { EnsureTablesLoaded(); }
};

TEST_F(PictureOutlines, HaveTheCataloguedCountAndBoundingBox) {
  for (int k = 0; k < PictureSlotCount; ++k) {
    SCOPED_TRACE("picture slot " + std::to_string(k));
    EXPECT_EQ(PictureRegionTable[k].rdh.nCount, Catalogue[k].nCount);
    EXPECT_EQ(PictureRegionTable[k].rdh.rcBound, Catalogue[k].rcBound);
  }
}

TEST_F(PictureOutlines, FirstCarPictureAndStartPanelAreTheGivenRectangles) {
  EXPECT_EQ(RectsOf(17), Slot17Rects);
  EXPECT_EQ(PixelsOf(RectsOf(17)).size(), 106u);
  EXPECT_EQ(RectsOf(37), Slot37Rects);
  EXPECT_EQ(PixelsOf(RectsOf(37)).size(), 595u);
}

TEST_F(PictureOutlines, GaugeIsOneRectangleBelowItsTopRow) {
  for (int k : {5, 34}) EXPECT_EQ(RectsOf(k), (std::vector<RECT>{{0, 1, 69, 36}})) << k;
}

TEST_F(PictureOutlines, SlotsOfOneShapeHoldTheSameRectangles) {
  for (const auto& group : SameOutlineGroups) {
    for (int k : group) EXPECT_EQ(RectsOf(k), RectsOf(group.front())) << "slots " << group.front() << " and " << k;
  }
  // Frames of one car differ in shape: the animation moves the body.
  EXPECT_NE(RectsOf(17), RectsOf(18));
  EXPECT_NE(RectsOf(18), RectsOf(19));
  EXPECT_NE(RectsOf(17), RectsOf(20));
}

TEST_F(PictureOutlines, CoverExactlyThePixelsThatDifferFromTheBackground) {
  for (int k = 0; k < PictureSlotCount; ++k) {
    SCOPED_TRACE("picture " + std::to_string(k));
    const auto image = DecodeBmp(PictureBitmap(k));
    ASSERT_TRUE(image.has_value());
    std::set<std::pair<int, int>> drawn;
    for (int y = 0; y < image->height; ++y) {
      for (int x = 0; x < image->width; ++x) {
        if (image->At(x, y) != image->At(0, 0)) drawn.insert({x, y});
      }
    }
    EXPECT_EQ(PixelsOf(RectsOf(k)), drawn);
  }
}

}  // namespace
