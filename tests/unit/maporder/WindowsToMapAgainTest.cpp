// Mapping the windows returned again, bottom first, must give the raised order on a compositor that stacks in the
// order of mapping, and no window may be mapped again that is already in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "x11/MapOrderStacking.h"

namespace {
using Windows = std::vector<std::uint32_t>;

struct MapOrderCase {
  const char* name;
  Windows mapped;
  Windows raised;
  Windows mappedAgain;
};

void PrintTo(const MapOrderCase& c, std::ostream* out) { *out << c.name; }

// The compositor's order after the windows are mapped again: each one taken out and put on top.
Windows StackAfterMapping(Windows stack, const Windows& mappedAgain) {
  for (std::uint32_t window : mappedAgain) {
    std::erase(stack, window);
    stack.push_back(window);
  }
  return stack;
}

Windows OnlyRaised(const Windows& stack, const Windows& raised) {
  Windows kept;
  std::copy_if(stack.begin(), stack.end(), std::back_inserter(kept),
               [&](std::uint32_t window) { return std::find(raised.begin(), raised.end(), window) != raised.end(); });
  return kept;
}

class WindowsToMapAgainTest : public testing::TestWithParam<MapOrderCase> {};

TEST_P(WindowsToMapAgainTest, GivesTheRaisedOrderWithTheFewestMappings) {
  const MapOrderCase& c = GetParam();
  const Windows mappedAgain = WindowsToMapAgain(c.mapped, c.raised);
  EXPECT_EQ(mappedAgain, c.mappedAgain);
  EXPECT_EQ(OnlyRaised(StackAfterMapping(c.mapped, mappedAgain), c.raised), c.raised);
}

// 1 mountain, 2 stones, 3 car, 4 foreground, 5 gauge, 6 jump button, 9 start panel (shown, never raised).
INSTANTIATE_TEST_SUITE_P(
    Orders, WindowsToMapAgainTest,
    testing::Values(MapOrderCase{"InOrderAlready", {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {}},
                    MapOrderCase{"AGameStarts", {5, 6, 3, 1, 2, 4}, {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6}},
                    MapOrderCase{"OneWindowRaisedToTheTop", {1, 2, 3}, {2, 3, 1}, {1}},
                    MapOrderCase{"TheTopWindowLoweredToTheBottom", {1, 2, 3}, {3, 1, 2}, {1, 2}},
                    MapOrderCase{"WindowsNeverRaisedAreLeftOut", {9, 1, 2}, {1, 2}, {}},
                    MapOrderCase{"ARaisedWindowNotMappedYet", {1}, {1, 2}, {2}},
                    MapOrderCase{"NothingShown", {}, {}, {}}),
    [](const testing::TestParamInfo<MapOrderCase>& tested) { return std::string(tested.param.name); });
}  // namespace
