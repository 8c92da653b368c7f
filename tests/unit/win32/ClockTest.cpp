// The clock: virtual time, the pacing wait across the 32-bit wrap, scheduled events, and blocking real waits.
#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <string>
#include <thread>
#include <vector>

#include "testing/VirtualClock.h"
#include "win32/Clock.h"

namespace {
class CountingPump : public EventPump {
 public:
  void ProcessPendingEvents() override { ++processed; }
  void WaitForEvents(DWORD timeoutMs) override {
    ++waits;
    if (sleepInWait) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
  }
  // The first wait ends at once, as when a repaint arrives; later ones sleep the time they are given.
  void WaitForWindowSystemEvents(DWORD timeoutMs) override {
    if (windowSystemWaits++ > 0) std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
  }
  int processed = 0;
  int waits = 0;
  int windowSystemWaits = 0;
  bool sleepInWait = false;
};

class VirtualClockTest : public ::testing::Test {
 protected:
  void SetUp() override { SetEventPump(&pump); }
  void TearDown() override {
    SetEventPump(nullptr);
    UseRealClock();
  }
  CountingPump pump;
};

constexpr DWORD kNearWrap = 0xFFFFFFF0;

TEST_F(VirtualClockTest, SleepAndAdvanceMoveTimeAtOnceAndWrap) {
  UseVirtualClock(kNearWrap);
  EXPECT_TRUE(IsVirtualClock());
  EXPECT_EQ(GetTickCount(), kNearWrap);
  Sleep(10);
  EXPECT_EQ(GetTickCount(), kNearWrap + 10);
  AdvanceVirtualClock(20);
  EXPECT_EQ(GetTickCount(), 0x0000000Eu);
  EXPECT_EQ(pump.processed, 0) << "sleeping processes no events";
}

TEST_F(VirtualClockTest, SleepingWhilePaintingIsASleepUnderTheVirtualClock) {
  UseVirtualClock(1000);
  SleepWhilePainting(500);
  EXPECT_EQ(GetTickCount(), 1500u);
  EXPECT_EQ(pump.processed + pump.waits + pump.windowSystemWaits, 0);
}

TEST_F(VirtualClockTest, SleepingWhilePaintingLetsOnlyTheWindowSystemRunForTheWholeTime) {
  UseRealClock();
  const DWORD start = GetTickCount();
  SleepWhilePainting(200);
  EXPECT_GE(GetTickCount() - start, 200u);
  EXPECT_GE(pump.windowSystemWaits, 2) << "a wait that ends early is followed by another until the time is up";
  EXPECT_EQ(pump.processed + pump.waits, 0) << "input is left in its queue";
}

TEST_F(VirtualClockTest, WaitAcrossTheWrapProcessesEventsAndEndsAtTheDeadline) {
  UseVirtualClock(kNearWrap);
  ProcessEventsUntilElapsed(kNearWrap, 30);
  EXPECT_GE(pump.processed, 1);
  EXPECT_EQ(pump.waits, 0) << "virtual waits never block in the pump";
  EXPECT_EQ(GetTickCount() - kNearWrap, 30u);
}

TEST_F(VirtualClockTest, PassThatAlreadyTookTooLongProcessesEventsExactlyOnce) {
  UseVirtualClock(kNearWrap);
  AdvanceVirtualClock(35);
  ProcessEventsUntilElapsed(kNearWrap, 30);
  EXPECT_EQ(pump.processed, 1);
  EXPECT_EQ(GetTickCount() - kNearWrap, 35u);
}

TEST_F(VirtualClockTest, ScheduledEventsRunInsideTheWaitAtTheirTime) {
  UseVirtualClock(kNearWrap);
  std::vector<DWORD> ranAt;
  // 0x00000002 lies after the wrap, 18 ms from the start; it must run after the event at +8.
  ScheduleVirtualEvent(0x00000002, [&] { ranAt.push_back(GetTickCount()); });
  ScheduleVirtualEvent(kNearWrap + 8, [&] { ranAt.push_back(GetTickCount()); });
  ScheduleVirtualEvent(kNearWrap + 30, [&] { ranAt.push_back(GetTickCount()); });
  ProcessEventsUntilElapsed(kNearWrap, 30);
  EXPECT_EQ(ranAt, (std::vector<DWORD>{kNearWrap + 8, 0x00000002}));
  EXPECT_EQ(GetTickCount() - kNearWrap, 30u);
  ProcessPendingEvents();
  EXPECT_EQ(ranAt.size(), 3u) << "an event at the deadline runs at the next processing";
}

TEST_F(VirtualClockTest, EventDuringASleepWaitsForTheNextProcessing) {
  UseVirtualClock(1000);
  std::vector<DWORD> ranAt;
  ScheduleVirtualEvent(1005, [&] { ranAt.push_back(GetTickCount()); });
  Sleep(30);
  EXPECT_TRUE(ranAt.empty());
  ProcessPendingEvents();
  EXPECT_EQ(ranAt, std::vector<DWORD>{1030});
}

TEST_F(VirtualClockTest, EventsOfTheSameTimeRunInSchedulingOrder) {
  UseVirtualClock(0);
  std::string order;
  ScheduleVirtualEvent(10, [&] { order += 'a'; });
  ScheduleVirtualEvent(10, [&] { order += 'b'; });
  ScheduleVirtualEvent(5, [&] { order += 'c'; });
  ScheduleVirtualEvent(10, [&] { order += 'd'; });
  AdvanceVirtualClock(10);
  ProcessPendingEvents();
  EXPECT_EQ(order, "cabd");
}

TEST_F(VirtualClockTest, EventScheduledForNowByAnEventRunsAtTheNextProcessing) {
  UseVirtualClock(0);
  int runs = 0;
  std::function<void()> again = [&] {
    ++runs;
    ScheduleVirtualEvent(GetTickCount(), again);
  };
  ScheduleVirtualEvent(0, again);
  ProcessPendingEvents();
  EXPECT_EQ(runs, 1);
  ProcessPendingEvents();
  EXPECT_EQ(runs, 2);
  ClearVirtualEvents();
  ProcessPendingEvents();
  EXPECT_EQ(runs, 2);
}

TEST(RealClockTest, WaitBlocksInThePumpInsteadOfSpinning) {
  UseRealClock();
  CountingPump pump;
  pump.sleepInWait = true;
  SetEventPump(&pump);
  const DWORD start = GetTickCount();
  ProcessEventsUntilElapsed(start, 30);
  SetEventPump(nullptr);
  EXPECT_GE(GetTickCount() - start, 30u);
  EXPECT_GE(pump.waits, 1);
  // A spinning wait would process events thousands of times in 30 ms; a blocking one leaves it to its waits.
  EXPECT_EQ(pump.processed, 0);
}

TEST(RealClockTest, ADeadlineAlreadyPassedStillProcessesEventsOnce) {
  UseRealClock();
  CountingPump pump;
  SetEventPump(&pump);
  const DWORD start = GetTickCount() - 50;
  ProcessEventsUntilElapsed(start, 30);
  SetEventPump(nullptr);
  EXPECT_EQ(pump.processed, 1);
  EXPECT_EQ(pump.waits, 0);
}

TEST(RealClockTest, WithoutAPumpTheWaitSleepsUntilTheDeadline) {
  UseRealClock();
  EXPECT_FALSE(IsVirtualClock());
  const DWORD start = GetTickCount();
  ProcessEventsUntilElapsed(start, 20);
  EXPECT_GE(GetTickCount() - start, 20u);
}
// A pump that can hold input while it waits. Each wait ends after the next scripted delay, as when an event arrives
// then, or sleeps its whole timeout when none is left; processing may take a while of its own. The calls are
// written down in order: W for a wait, P for processing, S and E for the waits without holding.
class HoldingPump : public EventPump {
 public:
  void ProcessPendingEvents() override {
    calls += 'P';
    if (processingMs.empty()) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(processingMs.front()));
    processingMs.pop_front();
  }
  void WaitForEvents(DWORD) override { calls += 'E'; }
  void WaitForWindowSystemEvents(DWORD) override { calls += 'S'; }
  bool WaitForAnyEventHoldingInput(DWORD timeoutMs) override {
    calls += 'W';
    const DWORD delay = arrivals.empty() ? timeoutMs : arrivals.front();
    if (!arrivals.empty()) arrivals.pop_front();
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    return true;
  }
  std::deque<DWORD> arrivals;
  std::deque<DWORD> processingMs;  // how long each processing takes, none after the last
  std::string calls;
};

struct PassCase {
  const char* name;
  std::deque<DWORD> arrivals;  // when the waits end, each after the one before
  std::deque<DWORD> processingMs;
  DWORD lateByMs;  // how far past its start the pass reaches the wait
  const char* calls;
};

// A 30 ms window followed by a 30 ms sleep, as the game's passes have.
TEST(RealClockTest, WindowAndSleepWakeOnlyForEventsAndHoldThoseAfterTheWindow) {
  const PassCase cases[] = {
      {"a quiet pass processes what is queued, then waits once through window and sleep", {}, {}, 0, "PW"},
      {"an event in the window is processed, then the wait goes on", {5}, {}, 0, "PWPW"},
      {"two events in the window are processed as they come", {5, 5}, {}, 0, "PWPWPW"},
      {"an event after the window waits for the next pass", {40}, {}, 0, "PW"},
      {"a handler that runs past the window ends it", {5}, {0, 40}, 0, "PWP"},
      {"a pass that is already late processes once and sleeps", {}, {}, 50, "P"},
  };
  UseRealClock();
  for (const PassCase& c : cases) {
    HoldingPump pump;
    pump.arrivals = c.arrivals;
    pump.processingMs = c.processingMs;
    SetEventPump(&pump);
    ProcessEventsThenSleep(GetTickCount() - c.lateByMs, 30, 30);
    SetEventPump(nullptr);
    EXPECT_EQ(pump.calls, c.calls) << c.name;
  }
}

TEST(RealClockTest, APumpThatCannotHoldInputKeepsToTheWindowThenTheSleep) {
  UseRealClock();
  CountingPump pump;
  pump.sleepInWait = true;
  SetEventPump(&pump);
  const DWORD start = GetTickCount();
  ProcessEventsThenSleep(start, 30, 30);
  SetEventPump(nullptr);
  EXPECT_GE(pump.waits, 1);
  EXPECT_EQ(pump.processed, 1) << "what is queued is processed as the window opens";
  EXPECT_EQ(pump.windowSystemWaits, 0);
}

TEST_F(VirtualClockTest, WindowThenSleepFollowsTheVirtualClock) {
  UseVirtualClock(1000);
  std::vector<DWORD> ranAt;
  ScheduleVirtualEvent(1010, [&] { ranAt.push_back(GetTickCount()); });
  ScheduleVirtualEvent(1040, [&] { ranAt.push_back(GetTickCount()); });
  ProcessEventsThenSleep(1000, 30, 30);
  EXPECT_EQ(GetTickCount(), 1060u);
  EXPECT_EQ(ranAt, std::vector<DWORD>{1010}) << "the event in the sleep waits for the next processing";
  EXPECT_EQ(pump.waits + pump.windowSystemWaits, 0);
}
}  // namespace
