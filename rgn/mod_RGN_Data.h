// The built-in region data: the outline tables of the pictures and the balloon pieces, and region creation.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32/Win32Types.h"

constexpr int PictureSlotCount = 40;  // picture indexes 0 to 39
constexpr int ExtraSlotCount = 8;     // region indexes 10000 to 10007
constexpr int ExtraRegionIndexBase = 10000;
constexpr std::size_t PictureSlotCapacity = 44;
constexpr std::size_t ExtraSlotCapacity = 15;

// One RGNDATA block of fixed capacity: the header, then the rectangles, with no gap, exactly as ExtCreateRegion
// reads it. Only the first nCount rectangles are in use; the rest stay zero.
template <std::size_t Capacity>
struct RegionSlot {
  RGNDATAHEADER rdh;
  RECT rects[Capacity];
};
using PictureRegionSlot = RegionSlot<PictureSlotCapacity>;
using ExtraRegionSlot = RegionSlot<ExtraSlotCapacity>;

// Slot k is the outline of picture k. All zero until LoadRegionData has run.
extern PictureRegionSlot PictureRegionTable[PictureSlotCount];
// Slot j is the balloon piece of region index 10000 + j. All zero until LoadExtraRegionData has run.
extern ExtraRegionSlot ExtraRegionTable[ExtraSlotCount];

// 0 at start; -1 once the matching table has been filled through its Ensure call below.
extern std::int16_t RegionDataLoaded;
extern std::int16_t ExtraRegionDataLoaded;

// Write the constant contents of slots 0 to 39 (and of the eight balloon slots), slot by slot. They leave the
// flags alone: the Ensure calls below own them.
void LoadRegionData();
void LoadExtraRegionData();

// Call the matching loader while its flag is not -1, then set the flag to -1, so each table is filled at most
// once per run. The library calls these before it first reads a table.
void EnsureRegionDataLoaded();
void EnsureExtraRegionDataLoaded();

// A new region from slot `index` (0-39: PictureRegionTable; 10000-10007: ExtraRegionTable; a fractional index
// is rounded half to even first), moved by (x, y) twips converted to whole pixels. The caller owns the region.
// Ends the program when the slot cannot be made into a region (its table is not loaded) or names no slot.
HRGN CreatePictureRegion(double index, double x, double y);

// The outline of one picture as program constants; generated from the pictures when the program is built.
struct PictureOutline {
  DWORD nCount;
  RECT rcBound;
  const RECT* rects;
};
extern const PictureOutline PictureOutlines[PictureSlotCount];
