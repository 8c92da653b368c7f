// Region operations against known GDI decompositions: combination results, classification, corners and aliasing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "win32/DeviceContext.h"
#include "win32/Regions.h"

namespace {
// Compares region calls with rectangle lists worked out by hand. The table-driven tests build
// their input regions, run one call, and check the returned class, the exact rectangles and the
// class read back afterwards. The later tests cover a destination that is also a source, handles
// and modes that are refused, and moving a region. The rectangles are compared as ordered lists,
// so the expected ones must be written in band order: top to bottom, and left to right within a
// band.
struct CombineCase {
  std::string name;
  std::vector<RECT> first;
  std::vector<RECT> second;
  int mode;
  std::vector<RECT> expected;
  int expectedType;
};

// The table is built on first use and then lives until the program ends, so the reference stays
// valid.
const std::vector<CombineCase>& CombineCases() {
  // Right and bottom edges are exclusive, so touching rectangles share nothing under AND but join
  // under OR. In the XOR case, rows 0 to 5 hold only the first square, giving 0..10. Rows 5 to 10
  // hold both, and their common 5..10 drops out, leaving 0..5 and 10..15. Rows 10 to 15 hold only
  // the second, giving 5..15.
  static const std::vector<CombineCase> cases = {
      {"PartlyOverlappingAndIsOneRectangle",
       {{0, 0, 10, 10}},
       {{5, 5, 15, 15}},
       RGN_AND,
       {{5, 5, 10, 10}},
       SIMPLEREGION},
      {"EdgeTouchingAndIsEmpty", {{0, 0, 10, 10}}, {{10, 0, 20, 10}}, RGN_AND, {}, NULLREGION},
      {"CornerTouchingAndIsEmpty", {{0, 0, 10, 10}}, {{10, 10, 20, 20}}, RGN_AND, {}, NULLREGION},
      {"AndWithEmptyIsEmpty", {{0, 0, 10, 10}}, {}, RGN_AND, {}, NULLREGION},
      {"TwoBandsOfDifferentWidthsStayTwo",
       {{0, 0, 10, 5}},
       {{0, 5, 20, 10}},
       RGN_OR,
       {{0, 0, 10, 5}, {0, 5, 20, 10}},
       COMPLEXREGION},
      {"StackedIdenticalRowsMergeIntoOneBand",
       {{0, 0, 10, 1}, {0, 1, 10, 2}},
       {{0, 2, 10, 3}},
       RGN_OR,
       {{0, 0, 10, 3}},
       SIMPLEREGION},
      {"SideBySideTouchingMergeIntoOneRun",
       {{0, 0, 10, 10}},
       {{10, 0, 20, 10}},
       RGN_OR,
       {{0, 0, 20, 10}},
       SIMPLEREGION},
      {"CornerTouchingOrKeepsTwoBands",
       {{0, 0, 10, 10}},
       {{10, 10, 20, 20}},
       RGN_OR,
       {{0, 0, 10, 10}, {10, 10, 20, 20}},
       COMPLEXREGION},
      // Cutting an L-shape back to its common width leaves identical rows, which must merge again.
      {"AndThatEqualisesBandsMergesThem",
       {{0, 0, 10, 5}, {0, 5, 20, 10}},
       {{0, 0, 10, 10}},
       RGN_AND,
       {{0, 0, 10, 10}},
       SIMPLEREGION},
      {"AndOfTwoRowsOfDifferentExtentsIsComplex",
       {{0, 0, 10, 5}, {0, 5, 5, 10}},
       {{3, 3, 20, 20}},
       RGN_AND,
       {{3, 3, 10, 5}, {3, 5, 5, 10}},
       COMPLEXREGION},
      {"XorOfOverlappingSquares",
       {{0, 0, 10, 10}},
       {{5, 5, 15, 15}},
       RGN_XOR,
       {{0, 0, 10, 5}, {0, 5, 5, 10}, {10, 5, 15, 10}, {5, 10, 15, 15}},
       COMPLEXREGION},
      {"XorOfEqualRegionsIsEmpty", {{2, 2, 8, 8}}, {{2, 2, 8, 8}}, RGN_XOR, {}, NULLREGION},
      {"DiffCuttingOffASide", {{0, 0, 10, 10}}, {{0, 0, 5, 10}}, RGN_DIFF, {{5, 0, 10, 10}}, SIMPLEREGION},
      {"DiffPunchingAHole",
       {{0, 0, 10, 10}},
       {{3, 3, 6, 6}},
       RGN_DIFF,
       {{0, 0, 10, 3}, {0, 3, 3, 6}, {6, 3, 10, 6}, {0, 6, 10, 10}},
       COMPLEXREGION},
      {"CopyIgnoresTheSecondSource", {{1, 2, 3, 4}}, {{0, 0, 50, 50}}, RGN_COPY, {{1, 2, 3, 4}}, SIMPLEREGION},
  };
  return cases;
}

class CombineRgnCases : public GdiLeakCheck, public ::testing::WithParamInterface<CombineCase> {};

TEST_P(CombineRgnCases, GivesTheGdiDecompositionAndClassification) {
  const CombineCase& c = GetParam();
  // An empty list gives an empty region with a valid handle, which the AndWithEmptyIsEmpty case
  // needs.
  const HRGN first = UnionRegion(c.first);
  const HRGN second = UnionRegion(c.second);
  // CombineRgn writes into an existing region and creates none, so the destination has to be made
  // first, here as an empty one.
  const HRGN dest = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(dest, first, second, c.mode), c.expectedType);
  EXPECT_EQ(GetRegionRects(dest), c.expected);
  EXPECT_EQ(GetRegionType(dest), c.expectedType);
  DeleteObject(first);
  DeleteObject(second);
  DeleteObject(dest);
}

INSTANTIATE_TEST_SUITE_P(KnownDecompositions, CombineRgnCases, ::testing::ValuesIn(CombineCases()),
                         [](const auto& tested) { return tested.param.name; });

// The corners are passed to CreateRectRgn just as given, while the expected list holds them after
// any swap.
struct RectCase {
  int left, top, right, bottom;
  std::vector<RECT> expected;
  int expectedType;
};

class CreateRectRgnCases : public GdiLeakCheck, public ::testing::WithParamInterface<RectCase> {};

TEST_P(CreateRectRgnCases, SwapsReversedCornersAndEmptiesDegenerateRectangles) {
  const RectCase& c = GetParam();
  const HRGN region = CreateRectRgn(c.left, c.top, c.right, c.bottom);
  // An empty rectangle still yields a real handle to an empty region; 0 would mean that nothing
  // was created.
  ASSERT_NE(region, 0);
  EXPECT_EQ(GetRegionRects(region), c.expected);
  EXPECT_EQ(GetRegionType(region), c.expectedType);
  DeleteObject(region);
}

// Each axis is swapped on its own: (-5, 7, 3, -2) has only top and bottom reversed and becomes
// (-5, -2, 3, 7). Equal edges on either axis leave no pixels, so the region is empty.
INSTANTIATE_TEST_SUITE_P(Corners, CreateRectRgnCases,
                         ::testing::Values(RectCase{0, 0, 10, 10, {{0, 0, 10, 10}}, SIMPLEREGION},
                                           RectCase{10, 10, 0, 0, {{0, 0, 10, 10}}, SIMPLEREGION},
                                           RectCase{10, 0, 0, 5, {{0, 0, 10, 5}}, SIMPLEREGION},
                                           RectCase{-5, 7, 3, -2, {{-5, -2, 3, 7}}, SIMPLEREGION},
                                           RectCase{0, 0, 0, 0, {}, NULLREGION}, RectCase{3, 0, 3, 10, {}, NULLREGION},
                                           RectCase{0, 4, 10, 4, {}, NULLREGION}));

class RegionAliasing : public GdiLeakCheck {};

TEST_F(RegionAliasing, DestinationMayBeEitherOrBothSources) {
  const HRGN a = CreateRectRgn(0, 0, 10, 10);
  const HRGN b = CreateRectRgn(5, 5, 15, 15);
  EXPECT_EQ(CombineRgn(a, a, b, RGN_AND), SIMPLEREGION);
  EXPECT_EQ(GetRegionRects(a), (std::vector<RECT>{{5, 5, 10, 10}}));

  // Now the destination is the second source. Taking (5, 5, 10, 10) out of (5, 5, 15, 15) leaves
  // 10..15 in the upper band and the full 5..15 in the lower one. Both sources must be read before
  // the destination is overwritten, or this result would be lost.
  EXPECT_EQ(CombineRgn(a, b, a, RGN_DIFF), COMPLEXREGION);
  EXPECT_EQ(GetRegionRects(a), (std::vector<RECT>{{10, 5, 15, 10}, {5, 10, 15, 15}}));

  EXPECT_EQ(CombineRgn(a, a, a, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(GetRegionRects(a), (std::vector<RECT>{{10, 5, 15, 10}, {5, 10, 15, 15}}));
  // A region combined with itself by XOR cancels out completely, while OR just above left it
  // unchanged.
  EXPECT_EQ(CombineRgn(a, a, a, RGN_XOR), NULLREGION);
  EXPECT_EQ(GetRegionRects(a), std::vector<RECT>{});
  EXPECT_EQ(GetRegionRects(b), (std::vector<RECT>{{5, 5, 15, 15}})) << "a source that is not the destination";
  DeleteObject(a);
  DeleteObject(b);
}

class RegionErrors : public GdiLeakCheck {};

TEST_F(RegionErrors, BadHandleOrModeIsErrorAndLeavesTheDestinationAlone) {
  const HRGN dest = CreateRectRgn(0, 0, 4, 4);
  const HRGN source = CreateRectRgn(2, 2, 8, 8);
  const HRGN gone = CreateRectRgn(0, 0, 1, 1);
  // A number just freed is not handed out again at once, so this handle stays dead even though a
  // brush is created next.
  DeleteObject(gone);
  const LOGBRUSH solid{BS_SOLID, RGB(1, 2, 3), 0};
  const HBRUSH brush = CreateBrushIndirect(&solid);

  // The valid modes run from RGN_AND, 1, to RGN_COPY, 5, so 0 and 6 lie just outside either end.
  EXPECT_EQ(CombineRgn(dest, source, source, 0), ERROR);
  EXPECT_EQ(CombineRgn(dest, source, source, 6), ERROR);
  EXPECT_EQ(CombineRgn(dest, source, gone, RGN_OR), ERROR);
  // Copying ignores the second source but still needs a live first one.
  EXPECT_EQ(CombineRgn(dest, gone, source, RGN_COPY), ERROR);
  // The brush is a live object of the wrong kind, which is refused just like a deleted handle.
  EXPECT_EQ(CombineRgn(dest, source, brush, RGN_AND), ERROR);
  EXPECT_EQ(CombineRgn(gone, source, source, RGN_OR), ERROR);
  // The earlier calls named this region as destination and failed, so it must still hold its first
  // rectangle.
  EXPECT_EQ(GetRegionRects(dest), (std::vector<RECT>{{0, 0, 4, 4}}));

  EXPECT_EQ(OffsetRgn(gone, 1, 1), ERROR);
  EXPECT_EQ(GetRegionType(brush), ERROR);
  EXPECT_FALSE(IsRegionHandle(brush));
  EXPECT_FALSE(IsRegionHandle(0));
  // A dead handle gives an empty list, just as an empty region does. Only GetRegionType tells them
  // apart, with ERROR against NULLREGION.
  EXPECT_TRUE(GetRegionRects(gone).empty());
  DeleteObject(dest);
  DeleteObject(source);
  DeleteObject(brush);
}

TEST_F(RegionErrors, CopyDoesNotNeedASecondSource) {
  const HRGN dest = CreateRectRgn(0, 0, 0, 0);
  const HRGN source = CreateRectRgn(1, 1, 3, 3);
  // Zero is no region handle and fails as a source elsewhere, but RGN_COPY does not look at the
  // second source.
  EXPECT_EQ(CombineRgn(dest, source, 0, RGN_COPY), SIMPLEREGION);
  EXPECT_EQ(GetRegionRects(dest), GetRegionRects(source));
  DeleteObject(dest);
  DeleteObject(source);
}

class OffsetRgnTest : public GdiLeakCheck {};

TEST_F(OffsetRgnTest, MovesEveryRectangleAndKeepsTheClassification) {
  const HRGN region = UnionRegion({{0, 0, 10, 5}, {0, 5, 20, 10}});
  // Both corners move by the same amount, so (0, 0, 10, 5) becomes (-3, 7, 7, 12). Coordinates may
  // turn negative, and the band order stays as it was.
  EXPECT_EQ(OffsetRgn(region, -3, 7), COMPLEXREGION);
  EXPECT_EQ(GetRegionRects(region), (std::vector<RECT>{{-3, 7, 7, 12}, {-3, 12, 17, 17}}));
  const HRGN empty = CreateRectRgn(0, 0, 0, 0);
  // Moving an empty region succeeds and reports NULLREGION, which is not the ERROR given for a
  // dead handle.
  EXPECT_EQ(OffsetRgn(empty, 5, 5), NULLREGION);
  DeleteObject(region);
  DeleteObject(empty);
}
}  // namespace
