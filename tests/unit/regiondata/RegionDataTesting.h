// Helpers shared by the region data tests: the expected catalogue, slot access and the once-only loading.
#pragma once

#include <array>
#include <ostream>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "mod_RGN_Data.h"

// Gives the region data tests one way to read both tables, along with the values to expect in
// them. A region index goes through HeaderOf or RectsOf, which pick the table; the rectangle list
// is cut to the entries in use, and PixelsOf can turn it into a pixel set, so that shapes compare
// equal however they are split. The tables start out all zero, so a test calls EnsureTablesLoaded
// or a loader before it reads them.
inline void PrintTo(const RECT& r, std::ostream* out) {
  *out << '(' << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ')';
}

// What the tables looked like when the test program started, before any test ran.
struct StartState {
  // The defaults are values that the start-state test rejects: it wants true for both tables and 0
  // for both flags. If main did not record the state, that test would fail rather than pass by
  // accident.
  bool pictureTableZero = false;
  bool extraTableZero = false;
  int pictureFlag = -2;
  int extraFlag = -2;
};
extern StartState StateAtStart;

// Loads the tables through the library's own once-only calls.
inline void EnsureTablesLoaded() {
  EnsureRegionDataLoaded();
  EnsureExtraRegionDataLoaded();
}

// The count is capped at Capacity, so a wrong nCount cannot make a test read past the array. A
// count of zero gives an empty list.
template <std::size_t Capacity>
std::vector<RECT> RectsInUse(const RegionSlot<Capacity>& slot) {
  return {slot.rects, slot.rects + std::min<std::size_t>(slot.rdh.nCount, Capacity)};
}

// The slot that a region index names (0-39 or 10000-10007).
inline const RGNDATAHEADER& HeaderOf(int index) {
  // Region index 10003 becomes entry 3 of the extra table. The index is not checked, so callers
  // must keep to the two ranges.
  return index >= ExtraRegionIndexBase ? ExtraRegionTable[index - ExtraRegionIndexBase].rdh
                                       : PictureRegionTable[index].rdh;
}
inline std::vector<RECT> RectsOf(int index) {
  return index >= ExtraRegionIndexBase ? RectsInUse(ExtraRegionTable[index - ExtraRegionIndexBase])
                                       : RectsInUse(PictureRegionTable[index]);
}

// Right and bottom are exclusive: {3, 1, 10, 2} yields the seven pixels x = 3 to 9 on row 1. The
// pairs are (x, y) and sort by x first, so the pixels of one row are not adjacent in the set.
inline std::set<std::pair<int, int>> PixelsOf(const std::vector<RECT>& rects) {
  std::set<std::pair<int, int>> pixels;
  for (const RECT& r : rects) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) pixels.insert({x, y});
    }
  }
  return pixels;
}

// The picture catalogue: pixel size, bit depth and background colour of every picture.
struct Rgb8 {
  int r, g, b;
};
constexpr Rgb8 White{255, 255, 255};
constexpr Rgb8 Green{0, 255, 0};
constexpr Rgb8 Red{255, 0, 0};
constexpr Rgb8 Yellow{255, 255, 0};
constexpr Rgb8 Cyan{0, 255, 255};

struct CatalogueEntry {
  int width;
  int height;
  int bits;
  Rgb8 background;
};

// The position in the array is the picture slot number, so entries must not be reordered.
inline constexpr std::array<CatalogueEntry, 40> Catalogue{{
    {17, 11, 24, White},   // 0
    {17, 11, 24, White},   // 1
    {17, 11, 24, White},   // 2
    {16, 57, 8, White},    // 3
    {81, 21, 8, Green},    // 4
    {69, 36, 8, Red},      // 5
    {17, 11, 24, White},   // 6
    {17, 11, 24, Yellow},  // 7
    {7, 14, 24, White},    // 8
    {28, 24, 24, White},   // 9
    {16, 12, 24, White},   // 10
    {17, 11, 24, White},   // 11
    {28, 24, 24, Cyan},    // 12
    {12, 19, 24, White},   // 13
    {8, 11, 24, White},    // 14
    {12, 19, 24, White},   // 15
    {16, 57, 8, White},    // 16
    {17, 11, 24, White},   // 17
    {17, 11, 24, White},   // 18
    {17, 11, 24, White},   // 19
    {17, 11, 24, White},   // 20
    {17, 11, 24, White},   // 21
    {17, 11, 24, White},   // 22
    {17, 11, 24, White},   // 23
    {17, 11, 24, White},   // 24
    {17, 11, 24, White},   // 25
    {17, 11, 24, White},   // 26
    {17, 11, 24, White},   // 27
    {17, 11, 24, White},   // 28
    {17, 11, 24, Yellow},  // 29
    {9, 16, 24, White},    // 30
    {8, 11, 24, White},    // 31
    {16, 12, 24, White},   // 32
    {28, 24, 24, Cyan},    // 33
    {69, 36, 8, Red},      // 34
    {17, 11, 24, White},   // 35
    {51, 25, 24, White},   // 36
    {81, 21, 8, Green},    // 37
    {7, 14, 24, White},    // 38
    {28, 24, 24, White},   // 39
}};

// Pictures that are the same image, and slots that hold the same outline.
inline const std::vector<std::vector<int>> SameImageGroups{{0, 17},  {1, 18},  {2, 19}, {3, 16}, {4, 37},
                                                           {5, 34},  {7, 29},  {8, 38}, {9, 39}, {10, 32},
                                                           {11, 20}, {13, 15}, {14, 31}};
// Wider than the image groups: 21 and 25 share the outline of 0 and 17 without being listed as the
// same image, and 12 with 33 appears only here.
inline const std::vector<std::vector<int>> SameOutlineGroups{
    {0, 17, 21, 25}, {1, 18, 22, 26}, {2, 19, 23, 27}, {11, 20, 24, 28}, {3, 16},  {4, 37},  {5, 34},
    {7, 29},         {8, 38},         {9, 39},         {10, 32},         {12, 33}, {13, 15}, {14, 31}};

// Rows 3 and 4 have the same run and form one rectangle, {1, 3, 11, 5}; row 10 has two runs and so
// two rectangles.
inline const std::vector<RECT> Slot17Rects{{3, 1, 10, 2}, {2, 2, 10, 3},  {1, 3, 11, 5},  {1, 5, 14, 7},
                                           {1, 7, 15, 9}, {1, 9, 14, 10}, {3, 10, 5, 11}, {9, 10, 11, 11}};

// {62, 15, 77, 16} and {62, 16, 77, 17} stay apart because row 15 has further runs to the left, so
// the two rows are different bands.
inline const std::vector<RECT> Slot37Rects{
    {67, 1, 72, 2},   {65, 2, 74, 3},   {63, 3, 76, 4},   {62, 4, 77, 6},   {5, 6, 12, 7},    {25, 6, 32, 7},
    {45, 6, 52, 7},   {61, 6, 78, 7},   {4, 7, 12, 8},    {24, 7, 32, 8},   {44, 7, 52, 8},   {61, 7, 78, 8},
    {3, 8, 13, 10},   {23, 8, 33, 10},  {43, 8, 53, 10},  {60, 8, 79, 10},  {3, 10, 16, 12},  {23, 10, 36, 12},
    {43, 10, 56, 12}, {60, 10, 79, 12}, {3, 12, 17, 13},  {23, 12, 37, 13}, {43, 12, 57, 13}, {60, 12, 79, 13},
    {3, 13, 17, 14},  {23, 13, 37, 14}, {43, 13, 57, 14}, {61, 13, 78, 14}, {3, 14, 16, 15},  {23, 14, 36, 15},
    {43, 14, 56, 15}, {61, 14, 78, 15}, {5, 15, 7, 16},   {11, 15, 13, 16}, {25, 15, 27, 16}, {31, 15, 33, 16},
    {45, 15, 47, 16}, {51, 15, 53, 16}, {62, 15, 77, 16}, {62, 16, 77, 17}, {63, 17, 76, 18}, {65, 18, 74, 19},
    {67, 19, 72, 20}};
