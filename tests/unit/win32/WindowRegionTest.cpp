// Window regions and placement: ownership of SetWindowRgn regions, GetWindowRgn copies and SetWindowPos flags.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "win32/Regions.h"
#include "win32/Windows.h"

namespace {
struct ShapeCall {
  std::optional<std::vector<RECT>> rects;  // nullopt: the shape was removed
  bool redraw;
};

class FakeWindow : public NativeWindow {
 public:
  void ApplyWindowShape(const std::vector<RECT>* rects, bool redraw) override {
    // The rectangles are copied because the record is read after the call has returned. Null
    // becomes nullopt rather than an empty list, which keeps "no shape" apart from "a shape with
    // nothing in it".
    shapes.push_back({rects != nullptr ? std::optional(*rects) : std::nullopt, redraw});
  }
  void RaiseToTopmost(bool show) override { calls.push_back(show ? "raise+show" : "raise"); }
  void MoveWindowPx(int x, int y) override { calls.push_back("move " + std::to_string(x) + "," + std::to_string(y)); }
  void ResizeWindowPx(int w, int h) override {
    calls.push_back("resize " + std::to_string(w) + "x" + std::to_string(h));
  }

  std::vector<ShapeCall> shapes;
  std::vector<std::string> calls;
};

class WindowRegionTest : public GdiLeakCheck {
 protected:
  void SetUp() override {
    GdiLeakCheck::SetUp();
    hwnd = RegisterNativeWindow(&window);
    ASSERT_GT(hwnd, 0);
  }
  void TearDown() override {
    // Unregistering comes before the base class's count: a region still set on the window is
    // deleted here and would otherwise be reported as a leak. The ownership test has already
    // unregistered hwnd by this point, so the call must also tolerate a handle that is gone.
    UnregisterNativeWindow(hwnd);
    GdiLeakCheck::TearDown();
  }

  FakeWindow window;
  HWND hwnd = 0;
};

TEST_F(WindowRegionTest, WindowOwnsItsRegionUntilReplacedRemovedOrUnregistered) {
  const HRGN first = CreateRectRgn(0, 0, 10, 10);
  ASSERT_EQ(SetWindowRgn(hwnd, first, TRUE), 1);
  EXPECT_EQ(LiveGdiObjectCount(), Baseline() + 1);
  EXPECT_EQ(DeleteObject(first), FALSE) << "the window's region is not the caller's to delete";
  EXPECT_TRUE(IsRegionHandle(first));

  // The two bands differ in width, so they cannot merge into one rectangle. UnionRegion deletes
  // its pieces, so this adds one object; replacing the first region takes one away and the count
  // stays at the baseline plus one.
  const HRGN second = UnionRegion({{0, 0, 10, 5}, {0, 5, 20, 10}});
  ASSERT_EQ(SetWindowRgn(hwnd, second, FALSE), 1);
  EXPECT_FALSE(IsRegionHandle(first)) << "replacing deletes the old region";
  EXPECT_EQ(LiveGdiObjectCount(), Baseline() + 1);

  ASSERT_EQ(SetWindowRgn(hwnd, 0, TRUE), 1);
  EXPECT_FALSE(IsRegionHandle(second)) << "removing the shape deletes the region";
  EXPECT_EQ(LiveGdiObjectCount(), Baseline());

  // This region is left set on purpose, so that only unregistering can delete it.
  const HRGN third = CreateRectRgn(1, 1, 2, 2);
  ASSERT_EQ(SetWindowRgn(hwnd, third, TRUE), 1);
  UnregisterNativeWindow(hwnd);
  EXPECT_FALSE(IsRegionHandle(third)) << "unregistering deletes the region";
  EXPECT_FALSE(IsWindowHandle(hwnd));
}

TEST_F(WindowRegionTest, ShapeReachesTheWindowAsRectsEmptyListOrNone) {
  const HRGN shaped = UnionRegion({{0, 0, 10, 5}, {0, 5, 20, 10}});
  const HRGN empty = CreateRectRgn(0, 0, 0, 0);
  // Each accepted region now belongs to the window, and the following call deletes it, so the test
  // needs no DeleteObject of its own.
  SetWindowRgn(hwnd, shaped, TRUE);
  SetWindowRgn(hwnd, empty, FALSE);
  SetWindowRgn(hwnd, 0, TRUE);
  ASSERT_EQ(window.shapes.size(), 3u);
  EXPECT_EQ(window.shapes[0].rects, (std::vector<RECT>{{0, 0, 10, 5}, {0, 5, 20, 10}}));
  EXPECT_TRUE(window.shapes[0].redraw);
  ASSERT_TRUE(window.shapes[1].rects.has_value()) << "an empty region is a shape with nothing in it";
  EXPECT_TRUE(window.shapes[1].rects->empty());
  EXPECT_FALSE(window.shapes[1].redraw);
  EXPECT_FALSE(window.shapes[2].rects.has_value()) << "region 0 removes the shape";
}

TEST_F(WindowRegionTest, RefusedRegionStaysWithTheCaller) {
  const HRGN region = CreateRectRgn(0, 0, 5, 5);
  // Registering and unregistering the same window yields a stale handle. Had the refused call
  // still reached the window, shapes would not be empty below.
  const HWND unknown = RegisterNativeWindow(&window);
  UnregisterNativeWindow(unknown);
  EXPECT_EQ(SetWindowRgn(unknown, region, TRUE), 0);
  EXPECT_EQ(SetWindowRgn(0, region, TRUE), 0);
  EXPECT_TRUE(IsRegionHandle(region));
  EXPECT_TRUE(window.shapes.empty());

  const HRGN deleted = CreateRectRgn(0, 0, 1, 1);
  DeleteObject(deleted);
  SetWindowRgn(hwnd, region, TRUE);
  EXPECT_EQ(SetWindowRgn(hwnd, deleted, TRUE), 0);
  EXPECT_TRUE(IsRegionHandle(region)) << "a refused handle leaves the window's region in place";
  EXPECT_EQ(window.shapes.size(), 1u);

  FakeWindow other;
  const HWND otherHwnd = RegisterNativeWindow(&other);
  EXPECT_EQ(SetWindowRgn(otherHwnd, region, TRUE), 0) << "a region has one owner";
  UnregisterNativeWindow(otherHwnd);

  // The old and the new region are the same handle here, so the usual deletion of the replaced
  // region would destroy the one just set.
  EXPECT_EQ(SetWindowRgn(hwnd, region, TRUE), 1) << "setting the same region again keeps it";
  EXPECT_TRUE(IsRegionHandle(region));
}

TEST_F(WindowRegionTest, GetWindowRgnCopiesAndIsErrorWithoutARegion) {
  const HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(hwnd, copy), ERROR);

  const HRGN shape = UnionRegion({{0, 0, 10, 5}, {0, 5, 20, 10}});
  SetWindowRgn(hwnd, shape, TRUE);
  EXPECT_EQ(GetWindowRgn(hwnd, copy), COMPLEXREGION);
  EXPECT_EQ(GetRegionRects(copy), GetRegionRects(shape));

  // Moving the copy shows that it shares nothing with the window's region: if it did, the first
  // band would read (3, 3, 13, 8) below.
  OffsetRgn(copy, 3, 3);
  EXPECT_EQ(GetRegionRects(shape), (std::vector<RECT>{{0, 0, 10, 5}, {0, 5, 20, 10}}));
  EXPECT_EQ(DeleteObject(copy), TRUE);
  const HRGN again = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(hwnd, again), COMPLEXREGION) << "deleting a copy leaves the window's region";
  EXPECT_EQ(GetWindowRgn(hwnd, copy), ERROR) << "a deleted destination";
  EXPECT_EQ(GetWindowRgn(hwnd + 1000, again), ERROR);
  DeleteObject(again);
}

struct PosCase {
  std::string name;
  HWND insertAfter;
  UINT flags;
  std::vector<std::string> expectedCalls;
};

// WithParamInterface adds only the parameter, because WindowRegionTest already derives from
// testing::Test and TestWithParam would bring in a second one.
class SetWindowPosCases : public WindowRegionTest, public ::testing::WithParamInterface<PosCase> {};

TEST_P(SetWindowPosCases, HonoursTopmostAndTheMoveSizeShowFlags) {
  const PosCase& c = GetParam();
  // Position and size are the same in every case, so only insertAfter and the flags decide which
  // calls arrive. The comparison covers their order too: with HWND_TOPMOST and no flags it expects
  // the raise, then the move, then the resize.
  EXPECT_EQ(SetWindowPos(hwnd, c.insertAfter, 7, 8, 30, 40, c.flags), TRUE);
  EXPECT_EQ(window.calls, c.expectedCalls);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SetWindowPosCases,
    ::testing::Values(
        PosCase{"TopmostShownInPlace", HWND_TOPMOST, SWP_NOSIZE | SWP_NOMOVE | SWP_SHOWWINDOW, {"raise+show"}},
        PosCase{"TopmostInPlace", HWND_TOPMOST, SWP_NOSIZE | SWP_NOMOVE, {"raise"}},
        PosCase{"TopmostMovedAndSized", HWND_TOPMOST, 0, {"raise", "move 7,8", "resize 30x40"}},
        PosCase{"MoveOnly", HWND_TOP, SWP_NOSIZE, {"move 7,8"}},
        PosCase{"SizeOnly", HWND_TOP, SWP_NOMOVE, {"resize 30x40"}}),
    [](const auto& tested) { return tested.param.name; });

TEST(WindowRegistry, HandlesAreDistinctNonZeroAndUnknownOnesAreRefused) {
  FakeWindow a;
  FakeWindow b;
  const HWND first = RegisterNativeWindow(&a);
  const HWND second = RegisterNativeWindow(&b);
  EXPECT_GT(first, 0);
  EXPECT_GT(second, 0);
  EXPECT_NE(first, second);
  EXPECT_EQ(RegisterNativeWindow(nullptr), 0);
  UnregisterNativeWindow(first);
  EXPECT_FALSE(IsWindowHandle(first));
  EXPECT_TRUE(IsWindowHandle(second));
  // Neither the move nor the resize is switched off, so a call that got through to the stale
  // window would leave entries in a.calls.
  EXPECT_EQ(SetWindowPos(first, HWND_TOPMOST, 0, 0, 0, 0, SWP_SHOWWINDOW), FALSE);
  EXPECT_TRUE(a.calls.empty());
  UnregisterNativeWindow(second);
}
}  // namespace
