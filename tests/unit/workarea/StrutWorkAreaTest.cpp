// A monitor's work area is the monitor less the panel bands that reach into it, on whichever monitor the panel is.
#include <gtest/gtest.h>

#include "x11/StrutWorkArea.h"

namespace {
// Two 1920x1080 monitors side by side on a 3840x1080 screen, and one 1280x1024 monitor below-right of a taller one.
constexpr PixelRect Left{0, 0, 1920, 1080};
constexpr PixelRect Right{1920, 0, 3840, 1080};

// A 30-pixel panel along the bottom of the given x range.
Strut BottomPanel(std::uint32_t startX, std::uint32_t endX) { return {0, 0, 0, 30, 0, 0, 0, 0, 0, 0, startX, endX}; }

struct Case {
  const char* name;
  PixelRect monitor;
  int screenWidth, screenHeight;
  std::vector<Strut> struts;
  PixelRect expected;
};

class MonitorWorkAreaCases : public ::testing::TestWithParam<Case> {};

TEST_P(MonitorWorkAreaCases, LeaveOutTheBandsOnTheMonitor) {
  const Case& c = GetParam();
  EXPECT_EQ(MonitorWorkArea(c.monitor, c.screenWidth, c.screenHeight, c.struts), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Panels, MonitorWorkAreaCases,
    ::testing::Values(
        Case{"no_panel", Left, 1920, 1080, {}, Left},
        Case{"bottom_panel_one_monitor", Left, 1920, 1080, {BottomPanel(0, 1919)}, {0, 0, 1920, 1050}},
        // The panel on the right monitor leaves the left one whole, and shortens the right one only.
        Case{"panel_on_the_other_monitor", Left, 3840, 1080, {BottomPanel(1920, 3839)}, Left},
        Case{"panel_on_this_monitor", Right, 3840, 1080, {BottomPanel(1920, 3839)}, {1920, 0, 3840, 1050}},
        // _NET_WM_STRUT reserves the whole edge of the screen, so on every monitor that reaches that edge.
        Case{"whole_edge_strut", Right, 3840, 1080, {{0, 0, 0, 40}}, {1920, 0, 3840, 1040}},
        Case{"top_and_left_panels",
             Left,
             1920,
             1080,
             {{0, 0, 24, 0, 0, 0, 0, 0, 0, 1919, 0, 0}, {48, 0, 0, 0, 0, 1079, 0, 0, 0, 0, 0, 0}},
             {48, 24, 1920, 1080}},
        Case{"right_panel_on_the_right_monitor",
             Right,
             3840,
             1080,
             {{0, 60, 0, 0, 0, 0, 0, 1079, 0, 0, 0, 0}},
             {1920, 0, 3780, 1080}},
        // A shorter monitor beside a taller one: the bottom band measured from the screen's bottom does not reach
        // it, as a panel on the taller monitor's bottom lies below the shorter monitor.
        Case{"band_below_a_shorter_monitor",
             {1920, 0, 3200, 1024},
             3200,
             1200,
             {BottomPanel(0, 3199)},
             {1920, 0, 3200, 1024}},
        // A strut that would leave nothing is ignored, and a damaged one (too few values) too.
        Case{
            "strut_covering_everything", Left, 1920, 1080, {BottomPanel(0, 1919), {0, 0, 1080, 0}}, {0, 0, 1920, 1050}},
        Case{"damaged_strut", Left, 1920, 1080, {{0, 0, 0}}, Left}),
    [](const auto& tested) { return std::string(tested.param.name); });
}  // namespace

namespace {
struct ReservationCase {
  const char* name;
  std::vector<Strut> struts;
  PixelRect published;
  Strut expected;
};

class UnexplainedReservationCases : public ::testing::TestWithParam<ReservationCase> {};

TEST_P(UnexplainedReservationCases, IsWhatTheStrutsLeaveOfThePublishedWorkArea) {
  const ReservationCase& c = GetParam();
  EXPECT_EQ(UnexplainedReservation(3840, 1080, c.struts, c.published), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagerPanels, UnexplainedReservationCases,
    ::testing::Values(
        // A panel window on one monitor explains the whole screen's shorter work area.
        ReservationCase{"panel_window", {BottomPanel(1920, 3839)}, {0, 0, 3840, 1050}, {}},
        ReservationCase{"nothing_reserved", {}, {0, 0, 3840, 1080}, {}},
        // fluxbox's 20-pixel toolbar has no window with a strut: the published area alone tells of it.
        ReservationCase{"toolbar_of_the_window_manager", {}, {0, 0, 3840, 1060}, {0, 0, 0, 20}},
        ReservationCase{"toolbar_taller_than_the_panel", {BottomPanel(0, 1919)}, {0, 0, 3840, 1040}, {0, 0, 0, 40}},
        ReservationCase{"top_bar_beside_a_panel", {BottomPanel(0, 1919)}, {0, 27, 3840, 1050}, {0, 0, 27, 0}},
        ReservationCase{"empty_published_area", {}, {0, 0, 0, 0}, {}}),
    [](const auto& tested) { return std::string(tested.param.name); });
}  // namespace
