// Test entry point: records the state of the region tables before any test has touched them.
#include <gtest/gtest.h>

#include <algorithm>

#include "RegionDataTesting.h"
#include "mod_RGN_Data.h"

StartState StateAtStart;

namespace {

template <typename Table>
bool AllZero(const Table& table) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&table);
  return std::all_of(bytes, bytes + sizeof table, [](unsigned char b) { return b == 0; });
}

}  // namespace

int main(int argc, char** argv) {
  StateAtStart.pictureTableZero = AllZero(PictureRegionTable);
  StateAtStart.extraTableZero = AllZero(ExtraRegionTable);
  StateAtStart.pictureFlag = RegionDataLoaded;
  StateAtStart.extraFlag = ExtraRegionDataLoaded;
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
