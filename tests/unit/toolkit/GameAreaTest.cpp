// Where the game plays on its monitor: the origin at the work area's left edge, the ground line at its bottom,
// whichever edges the panels take.
#include <gtest/gtest.h>

#include "toolkit/GameArea.h"

namespace {
struct Case {
  const char* name;
  ScreenRect monitor, workArea;
  GameArea expected;
};

const Case cases[] = {
    {"no panel", {0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {0, 0, 1920, 1080, 1080}},
    {"a bottom panel", {0, 0, 1920, 1080}, {0, 0, 1920, 1050}, {0, 0, 1920, 1080, 1050}},
    {"a left panel", {0, 0, 1920, 1080}, {48, 0, 1920, 1080}, {48, 0, 1872, 1080, 1080}},
    {"left and bottom panels", {0, 0, 1920, 1080}, {48, 0, 1920, 1050}, {48, 0, 1872, 1080, 1050}},
    {"a top panel leaves the ground line alone", {0, 0, 1920, 1080}, {0, 32, 1920, 1080}, {0, 0, 1920, 1080, 1080}},
    {"a right panel leaves the origin alone", {0, 0, 1920, 1080}, {0, 0, 1872, 1080}, {0, 0, 1920, 1080, 1080}},
    {"a primary monitor on the right", {960, 0, 1920, 1080}, {960, 0, 1920, 1050}, {960, 0, 960, 1080, 1050}},
    {"a monitor below another", {0, 1080, 1366, 1848}, {26, 1080, 1366, 1818}, {26, 1080, 1340, 768, 738}},
    {"a work area off the monitor leaves it whole", {960, 0, 1920, 1080}, {0, 0, 960, 1050}, {960, 0, 960, 1080, 1080}},
    {"a work area past the bottom is cut to it", {0, 0, 1366, 768}, {0, 0, 1366, 1050}, {0, 0, 1366, 768, 768}},
};

TEST(GameArea, FollowsTheWorkAreaOfItsMonitor) {
  for (const Case& c : cases) {
    EXPECT_EQ(GameAreaOn(c.monitor, c.workArea), c.expected) << c.name;
  }
}
}  // namespace
