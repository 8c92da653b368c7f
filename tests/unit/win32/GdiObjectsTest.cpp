// The graphics-object table: handle numbering, what DeleteObject and DeleteDC accept, and the live count.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "Win32TestSupport.h"
#include "win32/DeviceContext.h"
#include "win32/GdiObjects.h"
#include "win32/HandleCounter.h"
#include "win32/Regions.h"

namespace {
// Checks how handles are numbered, first on the counter alone and then through the calls that
// create and delete objects. TakeNextHandle gets a made-up set of live handles, so wrapping at the
// largest 32-bit value needs no real objects. The table tests measure LiveGdiObjectCount against a
// baseline, since regions, brushes and contexts are all counted together.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

struct CounterCase {
  std::int32_t next;
  std::set<std::int32_t> live;
  std::int32_t expectedHandle;
  std::int32_t expectedNext;
};

class HandleCounterCases : public ::testing::TestWithParam<CounterCase> {};

TEST_P(HandleCounterCases, CountsOnSkipsLiveHandlesAndWrapsToOne) {
  const CounterCase& c = GetParam();
  std::int32_t next = c.next;
  // The counter is passed by reference and moves on past the handle returned; the callback tells
  // which numbers are still taken.
  const std::int32_t handle = TakeNextHandle(next, [&c](std::int32_t h) { return c.live.contains(h); });
  EXPECT_EQ(handle, c.expectedHandle);
  EXPECT_EQ(next, c.expectedNext);
}

// With the counter at kMax and kMax, 1 and 2 live, the search wraps to 1, skips to 3 and leaves 4
// as next. A counter of 0 gives 1, so 0 stays free to mean no object.
INSTANTIATE_TEST_SUITE_P(Numbering, HandleCounterCases,
                         ::testing::Values(CounterCase{1, {}, 1, 2}, CounterCase{5, {5, 6}, 7, 8},
                                           CounterCase{kMax - 1, {}, kMax - 1, kMax}, CounterCase{kMax, {}, kMax, 1},
                                           CounterCase{kMax, {kMax, 1, 2}, 3, 4}, CounterCase{0, {}, 1, 2}));

class GdiObjectTable : public GdiLeakCheck {};

TEST_F(GdiObjectTable, JustFreedHandleIsNotHandedOutAgain) {
  const HRGN first = CreateRectRgn(0, 0, 1, 1);
  ASSERT_GT(first, 0);
  ASSERT_EQ(DeleteObject(first), TRUE);
  const HRGN second = CreateRectRgn(0, 0, 1, 1);
  EXPECT_GT(second, 0);
  EXPECT_NE(second, first);
  EXPECT_FALSE(IsRegionHandle(first));
  EXPECT_EQ(DeleteObject(first), FALSE);
  DeleteObject(second);
}

TEST_F(GdiObjectTable, CountsEveryKindAndEachDeleteCallTakesOnlyItsOwn) {
  struct NullSurface : DrawingSurface {
    void FillRects(const std::vector<RECT>&, COLORREF) override {}
  } surface;
  const HRGN a = CreateRectRgn(0, 0, 10, 10);
  const HRGN b = CreateRectRgn(5, 5, 15, 15);
  const LOGBRUSH solid{BS_SOLID, RGB(9, 9, 9), 0};
  const HBRUSH brush = CreateBrushIndirect(&solid);
  const HDC dc = CreateSurfaceDC(&surface);
  EXPECT_EQ(LiveGdiObjectCount(), Baseline() + 4);
  // A set drops duplicates, so a size of 4 means that no two kinds share a number.
  EXPECT_EQ(std::set<HGDIOBJ>({a, b, brush, dc}).size(), 4u) << "handles must be distinct";

  CombineRgn(a, a, b, RGN_OR);
  SelectClipRgn(dc, b);
  EXPECT_EQ(LiveGdiObjectCount(), Baseline() + 4) << "combining and clipping create no objects";

  // A context goes only through DeleteDC, and regions and brushes only through DeleteObject. A
  // refused call must leave the count as it was.
  EXPECT_EQ(DeleteObject(dc), FALSE);
  EXPECT_EQ(DeleteDC(a), FALSE);
  EXPECT_EQ(DeleteDC(brush), FALSE);
  EXPECT_EQ(DeleteObject(0), FALSE);
  EXPECT_EQ(LiveGdiObjectCount(), Baseline() + 4);

  EXPECT_EQ(DeleteObject(a), TRUE);
  EXPECT_EQ(DeleteObject(brush), TRUE);
  // This region was selected as the clip of a context that is still alive, and deleting it
  // succeeds all the same.
  EXPECT_EQ(DeleteObject(b), TRUE);
  EXPECT_EQ(DeleteDC(dc), TRUE);
  EXPECT_EQ(DeleteDC(dc), FALSE);
}
}  // namespace
