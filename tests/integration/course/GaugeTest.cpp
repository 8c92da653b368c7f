// The gauge's two figures and the timed talk messages beside the car.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "toolkit/Format.h"
#include "win32/Clock.h"

namespace {
class GaugeTest : public GameTest {};

// The figures with the locale's decimal separator in place of the "." written here.
std::string Localized(std::string text) {
  const auto dot = text.find('.');
  return text.replace(dot, 1, LocaleDecimalSeparator());
}

TEST_F(GaugeTest, TheGaugeShowsDistanceAndFuelWithOneDecimal) {
  struct Case {
    std::int32_t distance, fuel;
    const char* distanceText;
    const char* fuelText;
  };
  const Case cases[] = {
      {0, 6000, "0000.0", "  60.0"}, {1, 550, "0000.0", "  05.5"},     {100, 0, "0001.0", "  00.0"},
      {1234, 1, "0012.3", "  00.0"}, {99999, 999, "1000.0", "  10.0"}, {1000000, 12344, "10000.0", "  123.4"},
      {6, 6016, "0000.1", "  60.2"}, {123456, 9, "1234.6", "  00.1"},
  };
  for (const Case& c : cases) {
    Distance = c.distance;
    Fuel = c.fuel;
    UpdateGauge();
    EXPECT_EQ(frmGuage.Label1().Caption(), Localized(c.distanceText)) << "distance " << c.distance;
    EXPECT_EQ(frmGuage.Label2().Caption(), Localized(c.fuelText)) << "fuel " << c.fuel;
    EXPECT_EQ(Fuel, c.fuel) << "a fuel that is not negative stays as it is";
  }
}

TEST_F(GaugeTest, NegativeFuelIsClampedToZero) {
  for (const std::int32_t fuel : {-900, -1, -1000000}) {
    Distance = 0;
    Fuel = fuel;
    UpdateGauge();
    EXPECT_EQ(Fuel, 0) << fuel;
    EXPECT_EQ(frmGuage.Label2().Caption(), Localized("  00.0")) << fuel;
  }
}

// Where and while the balloon of one message shows, seen by a window event at the moment the message starts.
struct BalloonSeen {
  bool loaded = false;
  bool visible = false;
  double left = 0, top = 0;
};

class TalkMessageTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    GameState = "player";
    frmPlayer.Move(3000, 9000);
    frmPlayer.Show();
  }

  // Shows the message while a window event arriving as it starts records the balloon and then runs `meanwhile`.
  BalloonSeen Show(const std::string& text, std::int32_t ms, std::function<void()> meanwhile = {}) {
    BalloonSeen seen;
    ScheduleVirtualEvent(GetTickCount(), [&seen, meanwhile] {
      seen = {FrmTalkWindow.IsLoaded(), FrmTalkWindow.IsLoaded() && FrmTalkWindow.Visible(), FrmTalkWindow.Left(),
              FrmTalkWindow.Top()};
      if (meanwhile) meanwhile();
    });
    ShowTalkMessage(text, ms);
    return seen;
  }
};

TEST_F(TalkMessageTest, TheBalloonStandsAtTheCarForTheGivenTimeAndIsThenRemoved) {
  for (const std::int32_t ms : {2000, 1800, 1}) {
    const DWORD start = GetTickCount();
    const BalloonSeen seen = Show("Let's go.", ms);
    EXPECT_EQ(GetTickCount() - start, static_cast<DWORD>(ms));
    EXPECT_TRUE(seen.visible);
    // The tail's tip at the car's right edge, 100 twips above the car; the balloon is 270 twips tall.
    EXPECT_EQ(seen.left, 3000 + frmPlayer.Width());
    EXPECT_EQ(seen.top, 9000 - 100 - 270);
    EXPECT_FALSE(FrmTalkWindow.IsLoaded()) << ms;
  }
}

TEST_F(TalkMessageTest, TheBalloonFollowsTheCarsHeight) {
  frmPlayer.SetTop(6000);
  const BalloonSeen seen = Show("Speed down.", 1000);
  EXPECT_EQ(seen.top, 6000 - 100 - 270);
}

TEST_F(TalkMessageTest, APauseDuringTheMessageLeavesItsBalloonUntilTheGameResumes) {
  const DWORD start = GetTickCount();
  Show("Let's go.", 2000, [] { frmMenu.mstop_Click(); });
  EXPECT_EQ(GetTickCount() - start, 2000u);
  EXPECT_EQ(GameState, "wait");
  EXPECT_TRUE(FrmTalkWindow.IsLoaded());
  EXPECT_TRUE(FrmTalkWindow.Visible());
  frmMenu.mstop_Click();
  EXPECT_EQ(GameState, "player");
  EXPECT_FALSE(FrmTalkWindow.IsLoaded());
}
}  // namespace
