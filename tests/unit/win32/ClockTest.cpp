// The clock: virtual time, the pacing wait across the 32-bit wrap, scheduled events, and blocking real waits.
#include <gtest/gtest.h>

#include <chrono>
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
}  // namespace
