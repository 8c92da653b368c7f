// The changed parts of a window gathered into a few covering rectangles: slivers of one moved picture become one,
// pictures far apart stay apart, and every changed pixel is covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "toolkit/CoveringAreas.h"

namespace {
using Areas = std::vector<PixelArea>;

// The scenery window's repaint of a bridge moved one pixel left, as the X server got it in one tick before the
// parts were gathered: 30 rectangles, rows of the region a few pixels tall.
const Areas BridgeMoved = {
    {476, 516, 509, 517}, {475, 517, 510, 518}, {474, 518, 476, 522}, {482, 518, 484, 522}, {489, 518, 496, 522},
    {501, 518, 503, 522}, {509, 518, 511, 522}, {472, 522, 474, 526}, {482, 522, 484, 526}, {487, 522, 489, 526},
    {491, 522, 494, 526}, {496, 522, 498, 526}, {501, 522, 503, 526}, {511, 522, 513, 526}, {470, 526, 472, 530},
    {482, 526, 484, 530}, {486, 526, 488, 530}, {491, 526, 494, 530}, {497, 526, 499, 530}, {501, 526, 503, 530},
    {513, 526, 515, 530}, {468, 530, 470, 535}, {482, 530, 486, 535}, {491, 530, 494, 535}, {499, 530, 503, 535},
    {515, 530, 517, 535}, {469, 535, 516, 538}, {468, 538, 517, 539}, {468, 539, 475, 540}, {510, 539, 517, 540}};
// The stones window's repaint of a stone moved one pixel left, in the same way.
const Areas StoneMoved = {{472, 0, 473, 1}, {476, 0, 477, 1}, {471, 1, 472, 2},  {476, 1, 477, 2},
                          {471, 2, 472, 8}, {472, 8, 473, 9}, {473, 9, 474, 10}, {474, 10, 475, 11}};

Areas Shifted(Areas areas, int dx) {
  for (PixelArea& area : areas) area = {area.left + dx, area.top, area.right + dx, area.bottom};
  return areas;
}

Areas Joined(Areas a, const Areas& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

Areas Sorted(Areas areas) {
  std::sort(areas.begin(), areas.end(), [](const PixelArea& a, const PixelArea& b) {
    return std::tie(a.top, a.left, a.bottom, a.right) < std::tie(b.top, b.left, b.bottom, b.right);
  });
  return areas;
}

struct Case {
  const char* name;
  Areas parts;
  Areas expected;
};

const Case cases[] = {
    {"nothing changed", {}, {}},
    {"empty parts send nothing", {{5, 5, 5, 9}, {3, 4, 8, 4}}, {}},
    {"one part is sent as it is", {{0, 0, 1920, 540}}, {{0, 0, 1920, 540}}},
    {"a moved bridge's rows become its bounding rectangle", BridgeMoved, {{468, 516, 517, 540}}},
    {"a moved stone's rows become its bounding rectangle", StoneMoved, {{471, 0, 477, 11}}},
    {"two stones far apart stay apart",
     Joined(StoneMoved, Shifted(StoneMoved, 1000)),
     {{471, 0, 477, 11}, {1471, 0, 1477, 11}}},
    {"parts a few rows apart are joined", {{0, 0, 100, 10}, {0, 15, 100, 20}}, {{0, 0, 100, 20}}},
    {"large parts with a wide gap stay apart",
     {{0, 0, 100, 100}, {0, 200, 100, 300}},
     {{0, 0, 100, 100}, {0, 200, 100, 300}}},
    {"a gap of one request's worth is joined, one pixel more is not",
     {{0, 0, 10, 10},
      {0, 10 + PixelsWorthARequest / 10, 10, 20 + PixelsWorthARequest / 10},
      {100, 0, 110, 10},
      {100, 11 + PixelsWorthARequest / 10, 110, 21 + PixelsWorthARequest / 10}},
     {{0, 0, 10, 20 + PixelsWorthARequest / 10},
      {100, 0, 110, 10},
      {100, 11 + PixelsWorthARequest / 10, 110, 21 + PixelsWorthARequest / 10}}},
};

TEST(CoveringAreas, GathersTheSliversOfAPictureAndKeepsPicturesApart) {
  for (const Case& c : cases) {
    EXPECT_EQ(Sorted(CoveringAreas(c.parts)), Sorted(c.expected)) << c.name;
  }
}

bool Covered(const Areas& covers, int x, int y) {
  return std::any_of(covers.begin(), covers.end(),
                     [&](const PixelArea& a) { return x >= a.left && x < a.right && y >= a.top && y < a.bottom; });
}

TEST(CoveringAreas, CoversEveryChangedPixel) {
  for (const Case& c : cases) {
    const Areas covers = CoveringAreas(c.parts);
    EXPECT_LE(covers.size(), c.parts.size()) << c.name;
    for (const PixelArea& part : c.parts) {
      for (int y = part.top; y < part.bottom; ++y) {
        for (int x = part.left; x < part.right; ++x)
          ASSERT_TRUE(Covered(covers, x, y)) << c.name << " " << x << "," << y;
      }
    }
  }
}

// An exposure of a whole shaped window comes in thousands of rows: it goes as one rectangle, not pair by pair.
TEST(CoveringAreas, SendsTheThousandsOfRowsOfAnExposureAsOneRectangle) {
  Areas rows;
  for (int y = 0; y < 2000; ++y) rows.push_back({y % 7, y, 40 + y % 11, y + 1});
  EXPECT_EQ(CoveringAreas(rows), Areas({{0, 0, 50, 2000}}));
}
}  // namespace
