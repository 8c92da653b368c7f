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

// During a game the left edge is kept as it was when the game began; the monitor itself is still followed.
struct KeptCase {
  const char* name;
  ScreenRect monitor, workArea;
  int keptInset;
  GameArea expected;
};

const KeptCase keptCases[] = {
    {"a left panel that comes moves nothing", {0, 0, 1920, 1080}, {48, 0, 1920, 1050}, 0, {0, 0, 1920, 1080, 1050}},
    {"a left panel that goes moves nothing", {0, 0, 1920, 1080}, {0, 0, 1920, 1050}, 48, {48, 0, 1872, 1080, 1050}},
    {"a smaller resolution keeps the edge", {0, 0, 1366, 768}, {48, 0, 1366, 738}, 48, {48, 0, 1318, 768, 738}},
    {"the primary monitor moves right", {960, 0, 1920, 1080}, {960, 0, 1920, 1050}, 0, {960, 0, 960, 1080, 1050}},
    {"an edge beyond a narrower monitor stays on it", {0, 0, 640, 480}, {0, 0, 640, 450}, 800, {639, 0, 1, 480, 450}},
};

TEST(GameArea, KeepsAGameLeftEdgeWhilePanelsComeAndGo) {
  for (const KeptCase& c : keptCases) {
    EXPECT_EQ(GameAreaOn(c.monitor, c.workArea, c.keptInset), c.expected) << c.name;
  }
}
}  // namespace
