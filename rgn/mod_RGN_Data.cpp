// The region data tables, their loaders, and CreatePictureRegion, the only reader of the tables.
#include "mod_RGN_Data.h"

#include <cstddef>
#include <sstream>
#include <string>

#include "NumberRules.h"
#include "mod_RGN_Proc_Units.h"
#include "win32/MessageBox.h"
#include "win32/ProgramEnd.h"
#include "win32/Regions.h"

static_assert(sizeof(RECT) == 16);
static_assert(sizeof(RGNDATAHEADER) == 32);
static_assert(offsetof(RGNDATAHEADER, dwSize) == 0 && offsetof(RGNDATAHEADER, iType) == 4 &&
              offsetof(RGNDATAHEADER, nCount) == 8 && offsetof(RGNDATAHEADER, nRgnSize) == 12 &&
              offsetof(RGNDATAHEADER, rcBound) == 16);
static_assert(offsetof(PictureRegionSlot, rects) == 32 && sizeof(PictureRegionSlot) == 32 + 16 * 44);
static_assert(offsetof(ExtraRegionSlot, rects) == 32 && sizeof(ExtraRegionSlot) == 32 + 16 * 15);

PictureRegionSlot PictureRegionTable[PictureSlotCount];
ExtraRegionSlot ExtraRegionTable[ExtraSlotCount];
std::int16_t RegionDataLoaded = 0;
std::int16_t ExtraRegionDataLoaded = 0;

namespace {

// The balloon ends of the talk window; they have no picture, so their rectangles are written out here.
// 10000/10003 are the ends with a tail, 10001/10002 those without; 10004-10007 are their border lines.
struct ExtraOutline {
  DWORD nCount;
  RECT rcBound;
  RECT rects[ExtraSlotCapacity];
};

// One balloon end a row, its rectangles packed, as the outlines read best.
// clang-format off
constexpr ExtraOutline ExtraOutlines[ExtraSlotCount] = {
    {9, {0, 1, 8, 18},
     {{7, 1, 8, 2}, {5, 2, 8, 3}, {3, 3, 8, 5}, {2, 5, 8, 6}, {1, 6, 8, 11}, {2, 11, 8, 14}, {1, 14, 8, 16},
      {0, 16, 5, 17}, {0, 17, 3, 18}}},
    {9, {0, 1, 7, 16},
     {{0, 1, 1, 2}, {0, 2, 3, 3}, {0, 3, 5, 5}, {0, 5, 6, 6}, {0, 6, 7, 11}, {0, 11, 6, 12}, {0, 12, 5, 14},
      {0, 14, 3, 15}, {0, 15, 1, 16}}},
    {9, {0, 1, 7, 16},
     {{6, 1, 7, 2}, {4, 2, 7, 3}, {2, 3, 7, 5}, {1, 5, 7, 6}, {0, 6, 7, 11}, {1, 11, 7, 12}, {2, 12, 7, 14},
      {4, 14, 7, 15}, {6, 15, 7, 16}}},
    {9, {0, 1, 8, 18},
     {{0, 1, 1, 2}, {0, 2, 3, 3}, {0, 3, 5, 5}, {0, 5, 6, 6}, {0, 6, 7, 11}, {0, 11, 6, 14}, {0, 14, 7, 16},
      {3, 16, 8, 17}, {5, 17, 8, 18}}},
    {15, {0, 1, 8, 18},
     {{7, 1, 8, 2}, {5, 2, 7, 3}, {3, 3, 5, 4}, {3, 4, 4, 5}, {2, 5, 3, 6}, {1, 6, 2, 11}, {2, 11, 3, 12},
      {2, 12, 4, 13}, {2, 13, 3, 14}, {1, 14, 2, 15}, {1, 15, 2, 16}, {5, 15, 8, 16}, {0, 16, 1, 17},
      {3, 16, 5, 17}, {0, 17, 3, 18}}},
    {11, {0, 1, 7, 16},
     {{0, 1, 1, 2}, {1, 2, 3, 3}, {3, 3, 5, 4}, {4, 4, 5, 5}, {5, 5, 6, 6}, {6, 6, 7, 11}, {5, 11, 6, 12},
      {4, 12, 5, 13}, {3, 13, 5, 14}, {1, 14, 3, 15}, {0, 15, 1, 16}}},
    {11, {0, 1, 7, 16},
     {{6, 1, 7, 2}, {4, 2, 6, 3}, {2, 3, 4, 4}, {2, 4, 3, 5}, {1, 5, 2, 6}, {0, 6, 1, 11}, {1, 11, 2, 12},
      {2, 12, 3, 13}, {2, 13, 4, 14}, {4, 14, 6, 15}, {6, 15, 7, 16}}},
    {15, {0, 1, 8, 18},
     {{0, 1, 1, 2}, {1, 2, 3, 3}, {3, 3, 5, 4}, {4, 4, 5, 5}, {5, 5, 6, 6}, {6, 6, 7, 11}, {5, 11, 6, 12},
      {4, 12, 6, 13}, {5, 13, 6, 14}, {6, 14, 7, 15}, {0, 15, 3, 16}, {6, 15, 7, 16}, {3, 16, 5, 17},
      {7, 16, 8, 17}, {5, 17, 8, 18}}},
};
// clang-format on

// Header fields and the rectangles in use; the entries after them are left as they are (zero).
template <std::size_t Capacity>
void FillSlot(RegionSlot<Capacity>& slot, DWORD count, const RECT& bound, const RECT* rects) {
  slot.rdh.dwSize = sizeof(RGNDATAHEADER);
  slot.rdh.iType = RDH_RECTANGLES;
  slot.rdh.nCount = count;
  slot.rdh.nRgnSize = static_cast<DWORD>(sizeof(RECT)) * count;
  slot.rdh.rcBound = bound;
  for (DWORD i = 0; i < count && i < Capacity; ++i) slot.rects[i] = rects[i];
}

[[noreturn]] void ReportMissingSlot(double index) {
  std::ostringstream text;
  text << "There is no region data for index " << index << ".";
  MessageBox(0, text.str(), ApplicationTitle(), MB_OK);
  EndProgramAtOnce(1);
}

// The RGNDATA block of the slot that `index` names; ends the program for an index without a slot.
const RGNDATA* SelectSlot(double index) {
  const double slot = RoundHalfEven(index);
  if (slot >= ExtraRegionIndexBase && slot < ExtraRegionIndexBase + ExtraSlotCount) {
    return reinterpret_cast<const RGNDATA*>(&ExtraRegionTable[static_cast<int>(slot) - ExtraRegionIndexBase]);
  }
  if (slot >= 0 && slot < PictureSlotCount) {
    return reinterpret_cast<const RGNDATA*>(&PictureRegionTable[static_cast<int>(slot)]);
  }
  ReportMissingSlot(index);
}

// The table of a flag is filled on the first call only: the flag turns -1 once its loader has run.
void LoadOnce(std::int16_t& loaded, void (*load)()) {
  if (loaded == -1) return;
  load();
  loaded = -1;
}

}  // namespace

void LoadRegionData() {
  for (int k = 0; k < PictureSlotCount; ++k) {
    const PictureOutline& outline = PictureOutlines[k];
    FillSlot(PictureRegionTable[k], outline.nCount, outline.rcBound, outline.rects);
  }
}

void LoadExtraRegionData() {
  for (int j = 0; j < ExtraSlotCount; ++j) {
    const ExtraOutline& outline = ExtraOutlines[j];
    FillSlot(ExtraRegionTable[j], outline.nCount, outline.rcBound, outline.rects);
  }
}

void EnsureRegionDataLoaded() { LoadOnce(RegionDataLoaded, LoadRegionData); }

void EnsureExtraRegionDataLoaded() { LoadOnce(ExtraRegionDataLoaded, LoadExtraRegionData); }

HRGN CreatePictureRegion(double index, double x, double y) {
  const RGNDATA* slot = SelectSlot(index);
  const XFORM identity{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
  const DWORD byteCount = slot->rdh.dwSize + slot->rdh.nRgnSize;
  const HRGN region = ExtCreateRegion(&identity, byteCount, slot);
  if (region == 0) {
    MessageBox(0, "It failed in reading of region data.", ApplicationTitle(), MB_OK);
    EndProgramAtOnce(1);
  }
  if (x != 0 || y != 0) OffsetRgn(region, mod_RGN_Proc::TwipsToPixelX(x), mod_RGN_Proc::TwipsToPixelY(y));
  return region;
}
