// Device contexts: clip regions are private copies, FillRgn paints only inside the clip, brushes are solid only.
#include <gtest/gtest.h>

#include <vector>

#include "Win32TestSupport.h"
#include "win32/DeviceContext.h"
#include "win32/Regions.h"

namespace {
struct FillCall {
  std::vector<RECT> rects;
  COLORREF color;
};

class RecordingSurface : public DrawingSurface {
 public:
  void FillRects(const std::vector<RECT>& rects, COLORREF color) override { fills.push_back({rects, color}); }
  std::vector<FillCall> fills;
};

class DeviceContextTest : public GdiLeakCheck {
 protected:
  // The base set-up runs first, so the context and the brush count on top of Baseline();
  // OnlySolidBrushesAreMade relies on this when it expects Baseline() + 2.
  void SetUp() override {
    GdiLeakCheck::SetUp();
    dc = CreateSurfaceDC(&surface);
    const LOGBRUSH solid{BS_SOLID, RGB(200, 100, 50), 0};
    brush = CreateBrushIndirect(&solid);
    ASSERT_NE(dc, 0);
    ASSERT_NE(brush, 0);
  }
  void TearDown() override {
    DeleteDC(dc);
    DeleteObject(brush);
    GdiLeakCheck::TearDown();
  }

  // The context is created with this surface's address, so the surface has to outlive it. As a
  // member it lasts until after TearDown has deleted the context.
  RecordingSurface surface;
  HDC dc = 0;
  HBRUSH brush = 0;
};

TEST_F(DeviceContextTest, ClipIsACopyThatOutlivesTheCallersRegion) {
  std::vector<RECT> clip;
  EXPECT_FALSE(GetClipRects(dc, &clip));
  const HRGN region = UnionRegion({{0, 0, 10, 5}, {0, 5, 20, 10}});
  EXPECT_EQ(SelectClipRgn(dc, region), COMPLEXREGION);
  // Moving and then deleting the caller's region must not show in the clip, which is still
  // expected at its first coordinates and not 100 further on.
  OffsetRgn(region, 100, 100);
  DeleteObject(region);
  ASSERT_TRUE(GetClipRects(dc, &clip));
  EXPECT_EQ(clip, (std::vector<RECT>{{0, 0, 10, 5}, {0, 5, 20, 10}}));

  // A zero region takes the clip away, so GetClipRects answers false again, as it did before the
  // first selection.
  EXPECT_EQ(SelectClipRgn(dc, 0), SIMPLEREGION);
  EXPECT_FALSE(GetClipRects(dc, &clip));
}

TEST_F(DeviceContextTest, FillRgnPaintsTheRegionWithinTheClipInOneCall) {
  const HRGN area = CreateRectRgn(0, 0, 20, 20);
  const HRGN clip = UnionRegion({{5, 5, 10, 10}, {12, 0, 30, 3}});
  EXPECT_EQ(FillRgn(dc, area, brush), TRUE);
  SelectClipRgn(dc, clip);
  EXPECT_EQ(FillRgn(dc, area, brush), TRUE);
  ASSERT_EQ(surface.fills.size(), 2u);
  EXPECT_EQ(surface.fills[0].rects, (std::vector<RECT>{{0, 0, 20, 20}}));
  // The clip's right edge of 30 is cut to the area's 20. The rectangle starting at y 0 comes
  // before the one at y 5, although the clip was listed the other way round.
  EXPECT_EQ(surface.fills[1].rects, (std::vector<RECT>{{12, 0, 20, 3}, {5, 5, 10, 10}}));
  EXPECT_EQ(surface.fills[1].color, RGB(200, 100, 50));
  DeleteObject(area);
  DeleteObject(clip);
}

TEST_F(DeviceContextTest, NothingToPaintMeansNoSurfaceCall) {
  const HRGN area = CreateRectRgn(0, 0, 5, 5);
  // The clip begins at x 5, where the area ends. Right edges are exclusive, so the two share no
  // pixel.
  const HRGN clip = CreateRectRgn(5, 0, 10, 5);
  const HRGN empty = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(FillRgn(dc, empty, brush), TRUE);
  SelectClipRgn(dc, clip);
  EXPECT_EQ(FillRgn(dc, area, brush), TRUE);
  EXPECT_TRUE(surface.fills.empty());
  DeleteObject(area);
  DeleteObject(clip);
  DeleteObject(empty);
}

TEST_F(DeviceContextTest, HandlesOfTheWrongKindAreRefused) {
  const HRGN area = CreateRectRgn(0, 0, 5, 5);
  EXPECT_EQ(FillRgn(dc, area, area), FALSE);
  EXPECT_EQ(FillRgn(dc, brush, brush), FALSE);
  EXPECT_EQ(FillRgn(area, area, brush), FALSE);
  EXPECT_EQ(SelectClipRgn(dc, brush), ERROR);
  EXPECT_EQ(SelectClipRgn(area, area), ERROR);
  COLORREF color = 0;
  EXPECT_FALSE(GetBrushColor(area, &color));
  EXPECT_TRUE(surface.fills.empty());
  DeleteObject(area);
}

TEST_F(DeviceContextTest, OnlySolidBrushesAreMade) {
  const LOGBRUSH hollow{1, RGB(1, 2, 3), 0};
  const LOGBRUSH hatched{2, RGB(1, 2, 3), 0};
  EXPECT_EQ(CreateBrushIndirect(&hollow), 0);
  EXPECT_EQ(CreateBrushIndirect(&hatched), 0);
  EXPECT_EQ(CreateBrushIndirect(nullptr), 0);
  EXPECT_EQ(LiveGdiObjectCount(), Baseline() + 2);
  COLORREF color = 0;
  ASSERT_TRUE(GetBrushColor(brush, &color));
  EXPECT_EQ(color, RGB(200, 100, 50));
}

TEST_F(DeviceContextTest, DeletingTheDeviceContextReleasesItsClip) {
  const HRGN region = CreateRectRgn(0, 0, 5, 5);
  const HDC other = CreateSurfaceDC(&surface);
  SelectClipRgn(other, region);
  DeleteObject(region);
  EXPECT_EQ(DeleteDC(other), TRUE);
  // Both handles are already deleted here, and the fill is refused.
  EXPECT_EQ(FillRgn(other, region, brush), FALSE);
  EXPECT_EQ(CreateSurfaceDC(nullptr), 0);
}
}  // namespace
