// Helpers shared by the win32 unit tests: readable RECT output, building regions and a leak check.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <vector>

#include "win32/GdiObjects.h"
#include "win32/Regions.h"

inline void PrintTo(const RECT& rect, std::ostream* out) {
  *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

// The union of the rectangles, built with CreateRectRgn and RGN_OR only.
inline HRGN UnionRegion(const std::vector<RECT>& rects) {
  const HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (const RECT& rect : rects) {
    const HRGN piece = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    CombineRgn(region, region, piece, RGN_OR);
    DeleteObject(piece);
  }
  return region;
}

// Fails the test when it leaves more or fewer graphics objects alive than it found.
class GdiLeakCheck : public ::testing::Test {
 protected:
  void SetUp() override { baseline_ = LiveGdiObjectCount(); }
  void TearDown() override { EXPECT_EQ(LiveGdiObjectCount(), baseline_) << "graphics objects leaked or lost"; }
  std::size_t Baseline() const { return baseline_; }

 private:
  std::size_t baseline_ = 0;
};
