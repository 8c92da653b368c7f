// The picture slots against the pictures: every slot is the canonical banding of its picture's drawn pixels,
// traced here from the BMP itself, the slots given in full, and the shared outlines.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "BitmapFile.h"
#include "EmbeddedAssets.h"
#include "RegionDataTesting.h"

namespace {

class PictureOutlines : public testing::Test {
 protected:
  void SetUp() override { EnsureTablesLoaded(); }
};

// The pixels of picture k that differ from its background (the colour of its top left pixel), read from the BMP.
std::set<std::pair<int, int>> DrawnPixels(int k) {
  std::set<std::pair<int, int>> drawn;
  const auto image = DecodeBmp(PictureBitmap(k));
  EXPECT_TRUE(image.has_value());
  if (!image) return drawn;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      if (image->At(x, y) != image->At(0, 0)) drawn.insert({x, y});
    }
  }
  return drawn;
}

// The canonical Y-X banding of a pixel set, worked out row by row: each row's maximal runs, and a row whose runs
// equal those of the band ending just above it joins that band.
std::vector<RECT> CanonicalBands(const std::set<std::pair<int, int>>& pixels) {
  std::map<int, std::vector<std::pair<int, int>>> runsOfRow;
  for (const auto& [x, y] : pixels) {
    auto& runs = runsOfRow[y];
    if (!runs.empty() && runs.back().second == x) {
      ++runs.back().second;
    } else {
      runs.push_back({x, x + 1});
    }
  }
  std::vector<RECT> bands;
  std::vector<std::pair<int, int>> lastRuns;
  std::size_t lastBandStart = 0;
  for (const auto& [y, runs] : runsOfRow) {
    if (!bands.empty() && bands.back().bottom == y && runs == lastRuns) {
      for (std::size_t i = lastBandStart; i < bands.size(); ++i) bands[i].bottom = y + 1;
      continue;
    }
    lastBandStart = bands.size();
    lastRuns = runs;
    for (const auto& [left, right] : runs) bands.push_back({left, y, right, y + 1});
  }
  return bands;
}

TEST(CanonicalBandsOfPixels, AreMaximalRunsInBandsAsTallAsPossible) {
  // Two rows alike form one band; a changed row starts the next; a gap ends a band even when the runs repeat.
  const std::set<std::pair<int, int>> pixels{{1, 0}, {2, 0}, {4, 0}, {1, 1}, {2, 1},
                                             {4, 1}, {0, 2}, {1, 2}, {0, 4}, {1, 4}};
  EXPECT_EQ(CanonicalBands(pixels), (std::vector<RECT>{{1, 0, 3, 2}, {4, 0, 5, 2}, {0, 2, 2, 3}, {0, 4, 2, 5}}));
  EXPECT_TRUE(CanonicalBands({}).empty());
}

TEST_F(PictureOutlines, AreTheCanonicalBandsOfThePicturesDrawnPixels) {
  for (int k = 0; k < PictureSlotCount; ++k) {
    SCOPED_TRACE("picture slot " + std::to_string(k));
    const std::vector<RECT> traced = CanonicalBands(DrawnPixels(k));
    EXPECT_EQ(RectsOf(k), traced);
    EXPECT_EQ(PictureRegionTable[k].rdh.nCount, traced.size());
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
    EXPECT_EQ(PixelsOf(RectsOf(k)), DrawnPixels(k));
  }
}

}  // namespace
