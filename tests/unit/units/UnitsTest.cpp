// Unit conversions, the ground line and the timed wait of the window library's facade, and the canvas Tag text.
#include <gtest/gtest.h>

#include <string>

#include "CanvasTag.h"
#include "mod_RGN_UserFunction.h"
#include "testing/VirtualClock.h"
#include "win32/Clock.h"
#include "win32/SystemMetrics.h"

namespace {
// Checks the conversions, the ground line, the timed wait and the tag text against worked values.
// The fixture installs a metrics provider that copies its own metrics field whenever it is called,
// so a test changes the scale by assigning that field. The wait test replaces the pump and the
// clock as well, and puts both back itself because the fixture restores only the provider.
ScreenMetrics MetricsAt(double twipsPerPixel) {
  ScreenMetrics metrics;
  metrics.twipsPerPixelX = twipsPerPixel;
  metrics.twipsPerPixelY = twipsPerPixel;
  return metrics;
}

class UnitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetScreenMetricsProvider([this] { return metrics; });
  }
  // The provider captures this, so it has to be removed before the fixture is destroyed.
  void TearDown() override { SetScreenMetricsProvider(nullptr); }
  // 15 twips per pixel is 96 dpi, at 1440 twips to the inch.
  ScreenMetrics metrics = MetricsAt(15);
};

struct ConversionCase {
  double twipsPerPixel;
  double twips;
  int pixels;
};

// Both operands are rounded half to even before the division: 37.5 becomes 38, and 38 / 15 gives
// 2. At 14.5 twips per pixel the divisor is 14, so 1000 gives 71, where an unrounded divisor would
// give 68.
TEST_F(UnitsTest, TwipsToPixelRoundsOperandsAndTruncatesTowardZero) {
  const ConversionCase cases[] = {
      {15, 1000, 66},
      {15, -1000, -66},
      {15, 7.5, 0},
      {15, 22.5, 1},
      {15, 37.5, 2},
      {15, -20, -1},
      {15, -7, 0},
      {15, 29, 1},
      {15, 0, 0},
      {15, 14.5, 0},
      {12, 1000, 83},
      {14.5, 1000, 71},
      // 15.5 rounds to 16, 16.5 to 16: the divisor is rounded half to even as well.
      {15.5, 160, 10},
      {16.5, 160, 10},
  };
  for (const ConversionCase& c : cases) {
    metrics = MetricsAt(c.twipsPerPixel);
    EXPECT_EQ(TwipsToPixelX(c.twips), c.pixels) << c.twips << " twips at " << c.twipsPerPixel;
    EXPECT_EQ(TwipsToPixelY(c.twips), c.pixels) << c.twips << " twips at " << c.twipsPerPixel;
  }
}

TEST_F(UnitsTest, PixelToTwipsRoundsTheProductHalfToEven) {
  EXPECT_EQ(PixelToTwipsX(66), 990);
  EXPECT_EQ(PixelToTwipsY(-66), -990);
  EXPECT_EQ(PixelToTwipsX(480), 7200);
  EXPECT_EQ(PixelToTwipsX(0.5), 8);   // 7.5 rounds to 8
  EXPECT_EQ(PixelToTwipsX(1.5), 22);  // 22.5 rounds to 22
  metrics = MetricsAt(12);
  EXPECT_EQ(PixelToTwipsX(2), 24);
}

// 1000 / 15 is 66.67, cut to 66 pixels, which is 990 twips. The negative value goes to -990, not
// -1005, and 990 is already whole and stays put.
TEST_F(UnitsTest, SnappingOntoWholePixelsGoesTowardZero) {
  EXPECT_EQ(PixelToTwipsX(TwipsToPixelX(1000)), 990);
  EXPECT_EQ(PixelToTwipsX(TwipsToPixelX(-1000)), -990);
  EXPECT_EQ(PixelToTwipsY(TwipsToPixelY(990)), 990);
}

TEST_F(UnitsTest, GroundLineIsTheWorkAreaBottomInTwips) {
  metrics.workAreaBottomPx = 759;
  metrics.captionHeightPx = 19;
  EXPECT_EQ(GetSystemMetrics(SM_CYFULLSCREEN), 740);
  EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION), 19);
  // The full-screen height of 740 and the caption of 19 add up to the work area bottom, 759
  // pixels.
  EXPECT_EQ(GetGroundLine(), 15 * 759);

  metrics.heightPx = 1080;
  metrics.workAreaBottomPx = 1050;  // a 30-pixel panel at the bottom
  EXPECT_EQ(GetGroundLine(), 15750);
  metrics.twipsPerPixelY = 7.5;  // 192 dpi
  EXPECT_EQ(GetGroundLine(), 7875);
}

// One counter serves all three calls, so a virtual wait that blocked in the pump would also push
// the count past the expected value.
class CountingPump : public EventPump {
 public:
  void ProcessPendingEvents() override { ++processed; }
  void WaitForEvents(DWORD) override { ++processed; }
  void WaitForWindowSystemEvents(DWORD) override { ++processed; }
  int processed = 0;
};

TEST_F(UnitsTest, WaitWithEventsProcessesEventsFirstThenSleeps) {
  CountingPump pump;
  SetEventPump(&pump);
  UseVirtualClock(1000);
  int processedWhenEventRan = -1;
  // The event is due at the current time, so the first processing runs it. The initial -1 would
  // remain if it never ran.
  ScheduleVirtualEvent(1000, [&] { processedWhenEventRan = pump.processed; });

  WaitWithEvents(0);
  EXPECT_EQ(pump.processed, 1);
  EXPECT_EQ(processedWhenEventRan, 0);  // the pending event ran inside the processing, before the pump's own
  EXPECT_EQ(GetTickCount(), 1000u);

  // The clock moves from 1000 to 3000 and the pump is called once more, so a long wait still
  // processes events only once.
  WaitWithEvents(2000.5);  // rounds half to even: 2000 ms
  EXPECT_EQ(pump.processed, 2);
  EXPECT_EQ(GetTickCount(), 3000u);

  // The pump and the event's captures are locals of this test, so neither may stay registered
  // after it returns.
  SetEventPump(nullptr);
  ClearVirtualEvents();
  UseRealClock();
}
TEST(CanvasTagNumbers, AreWrittenWithoutTrailingZerosAndWithAPoint) {
  struct Case {
    double value;
    const char* text;
  };
  // At most 15 significant digits are written: 123456789012345 just fits, while 1e15 would need 16
  // and switches to an exponent. Negative zero keeps its sign.
  const Case cases[] = {{1, "1"},        {0, "0"},
                        {-3, "-3"},      {2.5, "2.5"},
                        {0.1, "0.1"},    {-0.0, "-0"},
                        {1e15, "1e+15"}, {123456789012345, "123456789012345"},
                        {1e-7, "1e-07"}, {1.0 / 3, "0.333333333333333"}};
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// The tag splits at its first comma, and mode is the number that the mode text begins with:
// "5,2,x" gives region 5, text "2,x" and mode 2. Empty mode text reads as mode 0.
TEST(CanvasTagText, ReadsBackWhatWasWritten) {
  struct Case {
    double pendingRegion;
    std::string modeText;
    std::string tag;
    double mode;
  };
  const Case cases[] = {
      {0, "1", "0,1", 1},
      {17, "2", "17,2", 2},
      {123456, "", "123456,", 0},
      {5, "2,x", "5,2,x", 2},  // the mode text is kept as it is, commas and all
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WriteCanvasTag(c.pendingRegion, c.modeText), c.tag);
    const CanvasTag back = ReadCanvasTag(c.tag);
    EXPECT_EQ(back.pendingRegion, c.pendingRegion) << c.tag;
    EXPECT_EQ(back.modeText, c.modeText) << c.tag;
    EXPECT_EQ(back.mode, c.mode) << c.tag;
  }
}
}  // namespace
