// The region tables as data: the invariants of every filled slot, the balloon pieces, and the loading rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>

#include "RegionDataTesting.h"

namespace {

// Invariants 1 to 4 of a filled slot: header values, bounding box, band order with maximal runs, and bands as
// tall as possible. Also checks that the entries after the ones in use are zero.
template <std::size_t Capacity>
testing::AssertionResult IsWellFormedSlot(const RegionSlot<Capacity>& slot) {
  const RGNDATAHEADER& h = slot.rdh;
  if (h.dwSize != 32 || h.iType != 1)
    return testing::AssertionFailure() << "dwSize/iType " << h.dwSize << "/" << h.iType;
  if (h.nCount < 1 || h.nCount > Capacity) return testing::AssertionFailure() << "nCount " << h.nCount;
  if (h.nRgnSize != 16 * h.nCount) return testing::AssertionFailure() << "nRgnSize " << h.nRgnSize;
  const std::vector<RECT> rects = RectsInUse(slot);
  RECT bound = rects.front();
  for (const RECT& r : rects) {
    if (r.left >= r.right || r.top >= r.bottom) return testing::AssertionFailure() << "empty rectangle";
    bound = {std::min(bound.left, r.left), std::min(bound.top, r.top), std::max(bound.right, r.right),
             std::max(bound.bottom, r.bottom)};
  }
  if (!(bound == h.rcBound)) return testing::AssertionFailure() << "rcBound differs from the rectangles' box";
  for (std::size_t i = 1; i < rects.size(); ++i) {
    const RECT& a = rects[i - 1];
    const RECT& b = rects[i];
    if (a.top == b.top) {
      if (a.bottom != b.bottom) return testing::AssertionFailure() << "band with two bottoms at " << i;
      if (a.right >= b.left) return testing::AssertionFailure() << "runs touch or overlap at " << i;
    } else if (b.top < a.bottom) {
      return testing::AssertionFailure() << "bands overlap or are out of order at " << i;
    }
  }
  // Two bands that meet must differ in their runs, or they would be one band.
  std::vector<std::vector<std::pair<int, int>>> bandRuns;
  std::vector<std::pair<int, int>> bandRows;
  for (const RECT& r : rects) {
    if (bandRows.empty() || bandRows.back().first != r.top) {
      bandRows.push_back({r.top, r.bottom});
      bandRuns.emplace_back();
    }
    bandRuns.back().push_back({r.left, r.right});
  }
  for (std::size_t i = 1; i < bandRows.size(); ++i) {
    if (bandRows[i - 1].second == bandRows[i].first && bandRuns[i - 1] == bandRuns[i]) {
      return testing::AssertionFailure() << "bands at rows " << bandRows[i - 1].first << " and " << bandRows[i].first
                                         << " should be one";
    }
  }
  for (std::size_t i = h.nCount; i < Capacity; ++i) {
    if (!(slot.rects[i] == RECT{0, 0, 0, 0})) return testing::AssertionFailure() << "unused entry " << i << " is set";
  }
  return testing::AssertionSuccess();
}

// A piece mirrored left to right within `width` pixels, in band order again.
std::vector<RECT> Mirrored(const std::vector<RECT>& rects, int width) {
  std::vector<RECT> mirrored;
  for (const RECT& r : rects) mirrored.push_back({width - r.right, r.top, width - r.left, r.bottom});
  std::sort(mirrored.begin(), mirrored.end(),
            [](const RECT& a, const RECT& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
  return mirrored;
}

class LoadedTables : public testing::Test {
 protected:
  void SetUp() override { EnsureTablesLoaded(); }
};

TEST_F(LoadedTables, EveryPictureSlotIsWellFormedAndLiesInsideItsPicture) {
  for (int k = 0; k < PictureSlotCount; ++k) {
    SCOPED_TRACE("picture slot " + std::to_string(k));
    EXPECT_TRUE(IsWellFormedSlot(PictureRegionTable[k]));
    for (const RECT& r : RectsOf(k)) {
      EXPECT_TRUE(r.left >= 0 && r.right <= Catalogue[k].width && r.top >= 0 && r.bottom <= Catalogue[k].height);
    }
  }
}

TEST_F(LoadedTables, EveryBalloonSlotIsWellFormed) {
  for (int j = 0; j < ExtraSlotCount; ++j) {
    SCOPED_TRACE("region index " + std::to_string(ExtraRegionIndexBase + j));
    EXPECT_TRUE(IsWellFormedSlot(ExtraRegionTable[j]));
  }
}

// The four balloon ends: a left end meets the body with its last column, a right end with its first. The body fills
// rows 1 to 15; an end with the tail reaches on to row 17, the balloon's bottom. A gap or hole in an end, or an end
// too short for the body, would show as a notch in the balloon's outline.
TEST_F(LoadedTables, BalloonEndsAreSolidAndMeetTheBodyOnEveryRowOfIt) {
  struct End {
    int index;
    bool bodyOnItsRight;
    int width;
    bool tail;
  };
  const End ends[] = {
      {10000, true, 8, true}, {10001, false, 7, false}, {10002, true, 7, false}, {10003, false, 8, true}};
  for (const End& end : ends) {
    SCOPED_TRACE("region index " + std::to_string(end.index));
    EXPECT_EQ(HeaderOf(end.index).rcBound, (RECT{0, 1, end.width, end.tail ? 18 : 16}));
    const auto pixels = PixelsOf(RectsOf(end.index));
    const int bodySide = end.bodyOnItsRight ? end.width - 1 : 0;
    for (int y = 0; y < 20; ++y) {
      int count = 0, left = 99, right = -1;
      for (const auto& [x, py] : pixels) {
        if (py != y) continue;
        ++count;
        left = std::min(left, x);
        right = std::max(right, x);
      }
      const bool inBody = y >= 1 && y <= 15;
      const bool inTail = end.tail && (y == 16 || y == 17);
      EXPECT_EQ(count > 0, inBody || inTail) << "row " << y;
      if (count == 0) continue;
      EXPECT_EQ(right - left + 1, count) << "row " << y << " has a gap";
      EXPECT_TRUE(left >= 0 && right < end.width) << "row " << y;
      if (inBody) {
        EXPECT_TRUE(left <= bodySide && bodySide <= right) << "row " << y << " does not reach the body";
      }
    }
  }
}

TEST_F(LoadedTables, RightEndsMirrorTheLeftEnds) {
  EXPECT_EQ(RectsOf(10003), Mirrored(RectsOf(10000), 8));
  EXPECT_EQ(RectsOf(10002), Mirrored(RectsOf(10001), 7));
  EXPECT_EQ(RectsOf(10007), Mirrored(RectsOf(10004), 8));
  EXPECT_EQ(RectsOf(10006), Mirrored(RectsOf(10005), 7));
}

TEST_F(LoadedTables, BorderLinesRunAlongTheEdgeOfTheirFilledPiece) {
  for (int j = 0; j < 4; ++j) {
    SCOPED_TRACE("border line " + std::to_string(10004 + j));
    const auto filled = PixelsOf(RectsOf(10000 + j));
    const auto line = PixelsOf(RectsOf(10004 + j));
    for (const auto& pixel : line) EXPECT_TRUE(filled.contains(pixel)) << pixel.first << "," << pixel.second;
    // The line follows the rounded side: in every row, the filled piece's outermost pixel on that side is on it.
    const bool roundedOnLeft = j == 0 || j == 2;
    for (int y = 1; y < 18; ++y) {
      int outer = roundedOnLeft ? 99 : -1;
      for (const auto& [x, py] : filled) {
        if (py == y) outer = roundedOnLeft ? std::min(outer, x) : std::max(outer, x);
      }
      if (outer != 99 && outer != -1) {
        EXPECT_TRUE(line.contains({outer, y})) << "row " << y;
      }
    }
  }
}

TEST(RegionTables, AreAllZeroWithFlagsClearAtStart) {
  EXPECT_TRUE(StateAtStart.pictureTableZero);
  EXPECT_TRUE(StateAtStart.extraTableZero);
  EXPECT_EQ(StateAtStart.pictureFlag, 0);
  EXPECT_EQ(StateAtStart.extraFlag, 0);
}

TEST(RegionTables, ALoaderFillsOnlyItsOwnTableAndASecondLoadChangesNothing) {
  auto pictureBefore = std::make_unique<PictureRegionSlot[]>(PictureSlotCount);
  auto extraBefore = std::make_unique<ExtraRegionSlot[]>(ExtraSlotCount);
  std::memcpy(extraBefore.get(), ExtraRegionTable, sizeof ExtraRegionTable);
  LoadRegionData();
  EXPECT_EQ(std::memcmp(extraBefore.get(), ExtraRegionTable, sizeof ExtraRegionTable), 0);
  for (int k = 0; k < PictureSlotCount; ++k) EXPECT_EQ(PictureRegionTable[k].rdh.dwSize, 32u) << k;

  std::memcpy(pictureBefore.get(), PictureRegionTable, sizeof PictureRegionTable);
  LoadExtraRegionData();
  EXPECT_EQ(std::memcmp(pictureBefore.get(), PictureRegionTable, sizeof PictureRegionTable), 0);
  for (int j = 0; j < ExtraSlotCount; ++j) EXPECT_EQ(ExtraRegionTable[j].rdh.dwSize, 32u) << j;

  std::memcpy(extraBefore.get(), ExtraRegionTable, sizeof ExtraRegionTable);
  LoadRegionData();
  LoadExtraRegionData();
  EXPECT_EQ(std::memcmp(pictureBefore.get(), PictureRegionTable, sizeof PictureRegionTable), 0);
  EXPECT_EQ(std::memcmp(extraBefore.get(), ExtraRegionTable, sizeof ExtraRegionTable), 0);
}

TEST(RegionTables, LoadersLeaveTheFlagsToTheirCallers) {
  const std::int16_t pictureFlag = RegionDataLoaded;
  const std::int16_t extraFlag = ExtraRegionDataLoaded;
  LoadRegionData();
  LoadExtraRegionData();
  EXPECT_EQ(RegionDataLoaded, pictureFlag);
  EXPECT_EQ(ExtraRegionDataLoaded, extraFlag);
}

// Each Ensure call fills its own table while the flag is not -1 and sets the flag; once set, the table is never
// written again. A mark left in slot 0 shows whether a call wrote the table.
TEST(RegionTables, EnsureCallsFillEachTableOnceAndOnlyWhileItsFlagIsClear) {
  struct Table {
    const char* name;
    void (*ensure)();
    void (*load)();
    std::int16_t& flag;
    DWORD& mark;
  };
  const Table tables[] = {
      {"pictures", EnsureRegionDataLoaded, LoadRegionData, RegionDataLoaded, PictureRegionTable[0].rdh.dwSize},
      {"balloon", EnsureExtraRegionDataLoaded, LoadExtraRegionData, ExtraRegionDataLoaded,
       ExtraRegionTable[0].rdh.dwSize},
  };
  for (const Table& table : tables) {
    SCOPED_TRACE(table.name);
    table.flag = 0;
    table.mark = 0;
    table.ensure();
    EXPECT_EQ(table.flag, -1);
    EXPECT_EQ(table.mark, 32u) << "a clear flag loads the table";
    table.mark = 0;
    table.ensure();
    EXPECT_EQ(table.flag, -1);
    EXPECT_EQ(table.mark, 0u) << "a set flag leaves the table alone";
    table.load();
  }
}

}  // namespace
