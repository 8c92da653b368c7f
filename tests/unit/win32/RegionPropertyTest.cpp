// Randomized check that region results equal the canonical banding of their pixel masks, as GDI forms them.
#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "Win32TestSupport.h"
#include "win32/Regions.h"

namespace {
// Shapes live on a 24x24 grid and move by up to 8 pixels either way, so every pixel falls in [-8, 32).
constexpr int kGrid = 24;
constexpr int kMaxShift = 8;
constexpr int kOrigin = -kMaxShift;
constexpr int kMaskSize = kGrid + 2 * kMaxShift;

using Mask = std::vector<std::vector<bool>>;

Mask EmptyMask() { return Mask(kMaskSize, std::vector<bool>(kMaskSize, false)); }

void Paint(Mask& mask, const RECT& rect) {
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) mask[y - kOrigin][x - kOrigin] = true;
  }
}

bool Combine(bool a, bool b, int mode) {
  switch (mode) {
    case RGN_AND:
      return a && b;
    case RGN_OR:
      return a || b;
    case RGN_XOR:
      return a != b;
    default:
      return a && !b;
  }
}

using Runs = std::vector<std::pair<int, int>>;

Runs RowRuns(const std::vector<bool>& row) {
  Runs runs;
  for (int x = 0; x < kMaskSize;) {
    if (!row[x]) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < kMaskSize && row[x]) ++x;
    runs.emplace_back(start + kOrigin, x + kOrigin);
  }
  return runs;
}

// Maximal runs per row; vertically adjacent rows with identical runs form one band; band by band, left to right.
std::vector<RECT> CanonicalBands(const Mask& mask) {
  std::vector<RECT> rects;
  for (int y = 0; y < kMaskSize;) {
    const Runs runs = RowRuns(mask[y]);
    int end = y + 1;
    while (end < kMaskSize && RowRuns(mask[end]) == runs) ++end;
    for (const auto& [left, right] : runs) rects.push_back({left, y + kOrigin, right, end + kOrigin});
    y = end;
  }
  return rects;
}

int ClassOf(const std::vector<RECT>& rects) {
  return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

struct Shape {
  HRGN region;
  Mask mask;
};

// A union of one to five random rectangles (some empty), moved by a random offset, as sprite outlines are.
Shape RandomShape(std::mt19937& random) {
  std::uniform_int_distribution<int> coordinate(0, kGrid);
  std::uniform_int_distribution<int> count(1, 5);
  std::uniform_int_distribution<int> shift(-kMaxShift, kMaxShift);
  std::vector<RECT> rects(count(random));
  for (RECT& rect : rects) rect = {coordinate(random), coordinate(random), coordinate(random), coordinate(random)};
  const int dx = shift(random);
  const int dy = shift(random);
  Shape shape{UnionRegion(rects), EmptyMask()};
  OffsetRgn(shape.region, dx, dy);
  for (RECT rect : rects) {
    // CreateRectRgn swaps reversed corners, so the mask does too.
    if (rect.left > rect.right) std::swap(rect.left, rect.right);
    if (rect.top > rect.bottom) std::swap(rect.top, rect.bottom);
    Paint(shape.mask, {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy});
  }
  return shape;
}

class RegionProperty : public GdiLeakCheck {};

TEST_F(RegionProperty, CombinationsEqualTheCanonicalBandingOfTheirMasks) {
  std::mt19937 random(20240611);
  const int modes[] = {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF};
  int complexSeen = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const Shape a = RandomShape(random);
    const Shape b = RandomShape(random);
    const int mode = modes[trial % 4];
    Mask expectedMask = EmptyMask();
    for (int y = 0; y < kMaskSize; ++y) {
      for (int x = 0; x < kMaskSize; ++x) expectedMask[y][x] = Combine(a.mask[y][x], b.mask[y][x], mode);
    }
    const std::vector<RECT> expected = CanonicalBands(expectedMask);

    ASSERT_EQ(GetRegionRects(a.region), CanonicalBands(a.mask)) << "trial " << trial;
    const HRGN result = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(result, a.region, b.region, mode), ClassOf(expected)) << "trial " << trial;
    ASSERT_EQ(GetRegionRects(result), expected) << "trial " << trial << " mode " << mode;
    complexSeen += ClassOf(expected) == COMPLEXREGION;

    DeleteObject(result);
    DeleteObject(a.region);
    DeleteObject(b.region);
  }
  // The generator must exercise multi-band results, or the comparison proves little.
  EXPECT_GT(complexSeen, 100);
}
}  // namespace
