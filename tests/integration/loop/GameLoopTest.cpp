// The state-word loop on the offscreen platform with the virtual clock: transitions and pacing.
#include <gtest/gtest.h>

#include "MainSource.h"
#include "testing/VirtualClock.h"
#include "win32/Clock.h"
#include "win32/SystemMetrics.h"

namespace {
class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseVirtualClock(10000);
    StartUp();
  }
  void TearDown() override {
    ClearVirtualEvents();
    UseRealClock();
  }
};

TEST_F(GameLoopTest, StartUpFillsTheTablesAndEntersTheStartPanelState) {
  EXPECT_EQ(CarFrameOffsets, (std::array<std::int16_t, 4>{0, 1, 0, 2}));
  EXPECT_EQ(CloudSpeeds, (std::array<std::int32_t, 10>{2, 1, 3, 1, 2, 2, 1, 3, 1, 2}));
  EXPECT_EQ(CourseWidthPx, 480);
  EXPECT_EQ(AnimTick, 0);
  EXPECT_EQ(GameState, "start-dlg");
  EXPECT_EQ(Running, False);
  // No panel on the offscreen screen: the ground line is the screen's bottom edge.
  EXPECT_EQ(GroundMargin, 0);
}

TEST_F(GameLoopTest, GroundMarginIsTheHeightOfThePanelInTwips) {
  const auto screen = CurrentScreenMetrics();
  SetScreenMetricsProvider([screen] {
    ScreenMetrics withPanel = screen;
    withPanel.workAreaBottomPx = 1050;
    return withPanel;
  });
  StartUp();
  EXPECT_EQ(GroundMargin, 450);
  SetScreenMetricsProvider([screen] { return screen; });
}

TEST_F(GameLoopTest, EndLeavesTheLoopBeforeAnyWork) {
  GameState = "end";
  Running = True;
  const DWORD before = GetTickCount();
  EXPECT_FALSE(RunGamePass());
  EXPECT_EQ(GetTickCount(), before);
  EXPECT_EQ(GameState, "end");
}

TEST_F(GameLoopTest, MainReturnsWhenAHandlerSetsEnd) {
  ScheduleVirtualEvent(10000 + 5 * 60, [] { GameState = "end"; });
  Main();
  EXPECT_EQ(GameState, "end");
  // Five passes of 60 ms ran before the handler's word was seen; the pass that saw it did nothing.
  EXPECT_EQ(GetTickCount(), 10000u + 6 * 60);
}

struct Transition {
  const char* from;
  Boolean runningBefore;
  const char* to;
  Boolean runningAfter;
};

TEST_F(GameLoopTest, StateWorkAndTransitions) {
  const Transition transitions[] = {
      {"start-dlg", True, "start-wait", False}, {"start-wait", False, "start-wait", False},
      {"start", False, "next-stage", False},    {"wait", True, "wait", True},
      {"game-over", True, "start-dlg", False},
  };
  for (const Transition& t : transitions) {
    GameState = t.from;
    Running = t.runningBefore;
    AirChargeArmed = True;
    AirCharge = 7;
    JumpCharge = 12;
    const DWORD before = GetTickCount();
    ASSERT_TRUE(RunGamePass());
    EXPECT_EQ(GameState, t.to) << "from " << t.from;
    EXPECT_EQ(Running, t.runningAfter) << "from " << t.from;
    // Every pass lasts exactly its 30 ms of events and 30 ms of sleep when its work is quick.
    EXPECT_EQ(GetTickCount() - before, 60u) << "from " << t.from;
    if (std::string(t.from) == "start") {
      EXPECT_EQ(AirChargeArmed, False);
      EXPECT_EQ(AirCharge, 0);
    } else {
      EXPECT_EQ(AirChargeArmed, True) << "from " << t.from;
      EXPECT_EQ(AirCharge, 7) << "from " << t.from;
    }
    EXPECT_EQ(JumpCharge, 12.0f) << "from " << t.from;
  }
}

TEST_F(GameLoopTest, AHandlerRunsInsideThePacingAndTheNextPassActsOnIt) {
  GameState = "start-wait";
  ScheduleVirtualEvent(10000 + 10, [] { GameState = "start"; });
  ASSERT_TRUE(RunGamePass());
  EXPECT_EQ(GameState, "start");  // set during the pacing of the first pass
  ASSERT_TRUE(RunGamePass());
  EXPECT_EQ(GameState, "next-stage");
}

TEST_F(GameLoopTest, PacingSurvivesAWrappingTickCounter) {
  UseVirtualClock(0xFFFFFFF0u);
  GameState = "start-wait";
  ASSERT_TRUE(RunGamePass());
  EXPECT_EQ(GetTickCount(), 0xFFFFFFF0u + 60u);  // 44 after the wrap
  EXPECT_EQ(GetTickCount(), 44u);
}

TEST_F(GameLoopTest, APassWhoseWorkTookThirtyMsGetsOneEventProcessingAndTheSleep) {
  GameState = "start-wait";
  int handlerRuns = 0;
  // A handler in the first event processing that keeps the loop busy for 45 ms (as a modal menu does).
  ScheduleVirtualEvent(10000, [&] {
    ++handlerRuns;
    AdvanceVirtualClock(45);
  });
  ScheduleVirtualEvent(10000 + 46, [&] { ++handlerRuns; });
  ASSERT_TRUE(RunGamePass());
  // No second event processing: the second event waits for the next pass.
  EXPECT_EQ(handlerRuns, 1);
  EXPECT_EQ(GetTickCount(), 10000u + 45 + 30);
  ASSERT_TRUE(RunGamePass());
  EXPECT_EQ(handlerRuns, 2);
}
}  // namespace
