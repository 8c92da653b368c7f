// The car driven through the real loop and the real jump button: charging, take-off, flight, landing on the
// ground and on the bridge, charging in the air, and the driving animation.
#include <algorithm>
#include <vector>

#include "GameProbes.h"
#include "win32/SystemMetrics.h"

namespace {
class CarMotionTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    StartQuietGame();
  }

  // Holds the jump button on the ground for `passes` passes and releases it.
  void ChargeOnTheGround(int passes) {
    Press(MainForm.LabelUp());
    ASSERT_TRUE(RunPasses(passes));
    Release(MainForm.LabelUp());
  }

  // Jumps with a tap, holds the button in the air for `passes` passes, releases it, and flies on until the
  // landing turns the collected charge into the next take-off. Fails if the car passes through "player".
  void ChargeInTheAir(int passes) {
    TapJump();
    Press(MainForm.LabelUp());
    ASSERT_TRUE(RunPasses(passes));
    Release(MainForm.LabelUp());
    EXPECT_EQ(AirCharge, passes);
    FlyUntilTheStateChanges();
    ASSERT_EQ(GameState, "player-up");
  }

  // Runs flight passes until the state is no longer "moving"; returns the car's Top after each pass.
  std::vector<double> FlyUntilTheStateChanges() {
    std::vector<double> tops;
    while (GameState == "moving" && tops.size() < 200) {
      if (!RunPasses(1)) break;
      tops.push_back(frmPlayer.Top());
    }
    EXPECT_NE(GameState, "moving") << "the flight did not end";
    return tops;
  }

  // Lands and idles one "player" pass, so the next charge starts from nothing.
  void LandAndIdle() {
    FlyUntilTheStateChanges();
    ASSERT_EQ(GameState, "player");
    ASSERT_TRUE(RunPasses(1));
  }
};

struct TakeOffCase {
  const char* how;
  bool inTheAir;
  int passes;       // passes with the button held
  float charge;     // the charge that takes off
  float speed;      // twips per tick, negative upward
  int fuelCost;     // on top of the tick's 1
  double firstTop;  // the car's Top after the first flight step, from 1 twip above the ground position
};

TEST_F(CarMotionTest, TakeOffSpeedAndFuelCostFollowTheCharge) {
  const TakeOffCase cases[] = {
      {"a tap", false, 0, 0, -16, 50, 16019},        {"9 passes in the air", true, 9, 9, -16, 140, 16019},
      {"5 passes", false, 5, 10, -20, 150, 16015},   {"12 passes in the air", true, 12, 12, -20, 170, 16015},
      {"24 passes", false, 24, 48, -32, 530, 16003}, {"25 passes", false, 25, 49, -32, 540, 16003},
      {"40 passes", false, 40, 49, -32, 540, 16003},
  };
  for (const TakeOffCase& c : cases) {
    SCOPED_TRACE(c.how);
    if (c.inTheAir) {
      ChargeInTheAir(c.passes);
    } else {
      ChargeOnTheGround(c.passes);
      ASSERT_EQ(GameState, "player-up");
    }
    EXPECT_EQ(JumpCharge, c.charge);
    EXPECT_EQ(frmPlayer.Top(), CarOnGround);
    const std::int32_t fuelBefore = Fuel;
    ASSERT_TRUE(RunPasses(1));  // the take-off
    EXPECT_EQ(GameState, "moving");
    EXPECT_EQ(VerticalSpeed, c.speed);
    EXPECT_EQ(fuelBefore - Fuel, c.fuelCost + 1);
    ASSERT_TRUE(RunPasses(1));
    EXPECT_EQ(frmPlayer.Top(), c.firstTop);
    LandAndIdle();
  }
}

TEST_F(CarMotionTest, AirChargeTakesOffAgainAtOnceAndChargesOncePerFlight) {
  TapJump();
  Press(MainForm.LabelUp());
  ASSERT_TRUE(RunPasses(12));
  Release(MainForm.LabelUp());
  // A second press in the same flight collects nothing; it stays held through the landing and the follow-up
  // take-off.
  Press(MainForm.LabelUp());
  std::vector<std::string> states;
  while (GameState == "moving" && states.size() < 200) {
    ASSERT_TRUE(RunPasses(1));
    states.push_back(GameState);
  }
  EXPECT_EQ(AirCharge, 12);
  ASSERT_EQ(states.back(), "player-up") << "the landing did not start the follow-up jump";
  EXPECT_EQ(std::count(states.begin(), states.end(), "player"), 0);
  EXPECT_EQ(frmPlayer.Top(), CarOnGround);
  EXPECT_EQ(JumpCharge, 12.0f);

  const std::int32_t fuelBefore = Fuel;
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "moving");
  EXPECT_EQ(VerticalSpeed, -20.0f);
  EXPECT_EQ(fuelBefore - Fuel, 170 + 1);
  // The take-off forgot the held button: the new flight collects nothing, and after the release a new press
  // collects nothing either.
  ASSERT_TRUE(RunPasses(6));
  EXPECT_EQ(AirCharge, 0);
  Release(MainForm.LabelUp());
  Press(MainForm.LabelUp());
  ASSERT_TRUE(RunPasses(6));
  EXPECT_EQ(AirCharge, 0);
  Release(MainForm.LabelUp());
  LandAndIdle();
}

TEST_F(CarMotionTest, AFlightRisesFallsAndLandsExactlyOnTheGroundLine) {
  TapJump();
  const std::vector<double> tops = FlyUntilTheStateChanges();
  ASSERT_EQ(GameState, "player");
  ASSERT_GE(tops.size(), 3u);
  EXPECT_EQ(tops.back(), CarOnGround);
  for (std::size_t i = 0; i + 1 < tops.size(); ++i) EXPECT_LT(tops[i], CarOnGround) << "flight step " << i;
  EXPECT_LT(*std::min_element(tops.begin(), tops.end()), CarOnGround - 150);

  // A step that would carry the car 17 twips below the ground line puts it on the line.
  TapJump();
  CarTop = static_cast<std::int32_t>(CarOnGround) - 3;
  VerticalSpeed = 20;
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "player");
  EXPECT_EQ(frmPlayer.Top(), CarOnGround);
  EXPECT_EQ(CarTop, CarOnGround);
}

TEST_F(CarMotionTest, APanelThatAppearsDuringAGameMovesNothingUntilTheNextGame) {
  const ScreenMetrics screen = CurrentScreenMetrics();
  const double courseBottom = frmStone.Top() + frmStone.Height();
  const double buttonBottom = MainForm.Top() + MainForm.Height();
  // A 30-pixel panel comes up at the bottom of the screen in the middle of the game.
  SetScreenMetricsProvider([screen] {
    ScreenMetrics withPanel = screen;
    withPanel.workAreaBottomPx -= 30;
    return withPanel;
  });
  TapJump();
  FlyUntilTheStateChanges();
  ASSERT_EQ(GameState, "player");
  // The car lands where the course and the jump button still stand: one ground line for the whole game.
  EXPECT_EQ(frmPlayer.Top() + frmPlayer.Height(), courseBottom);
  EXPECT_EQ(frmStone.Top() + frmStone.Height(), courseBottom);
  EXPECT_EQ(MainForm.Top() + MainForm.Height(), buttonBottom);
  EXPECT_EQ(courseBottom, GroundLine);

  // The next game stands on the new line, all of it.
  GameState = "game-over";
  ASSERT_TRUE(RunUntilState("start-wait"));
  EXPECT_EQ(frmStart.Top() + frmStart.Height(), GroundLine - 450);
  Click(frmStart.Label1(0));
  ASSERT_TRUE(RunUntilState("player", 5));
  EXPECT_EQ(frmPlayer.Top() + frmPlayer.Height(), GroundLine - 450);
  EXPECT_EQ(frmStone.Top() + frmStone.Height(), GroundLine - 450);
  EXPECT_EQ(MainForm.Top() + MainForm.Height(), GroundLine - 450);
  SetScreenMetricsProvider([screen] { return screen; });
}

TEST_F(CarMotionTest, ALandingOverTheBridgeEndsTwoPixelsUpOnTheSamePass) {
  TapJump();
  // Keep the bridge under the car: after each tick's move its left edge is 100 twips left of the car's.
  const std::int32_t carLeft = static_cast<std::int32_t>(frmPlayer.Left());
  while (GameState == "moving") {
    Bridge.X = carLeft - 100 + RoadSpeed;
    ASSERT_TRUE(RunPasses(1));
    if (GameState == "moving") {
      EXPECT_LT(frmPlayer.Top(), CarOnGround);
    }
  }
  EXPECT_EQ(GameState, "player");
  EXPECT_EQ(frmPlayer.Top(), CarOnGround - 30);
}

TEST_F(CarMotionTest, OnlyTheCarsLeftEdgeStrictlyInsideTheBridgeLiftsIt) {
  const std::int32_t carLeft = static_cast<std::int32_t>(frmPlayer.Left());
  const std::int32_t width = Bridge.Width;
  struct Case {
    std::int32_t bridgeLeft;  // after the tick's move
    double top;
  };
  const Case cases[] = {
      {carLeft, CarOnGround},
      {carLeft - 1, CarOnGround - 30},
      {carLeft - width + 1, CarOnGround - 30},
      {carLeft - width, CarOnGround},
  };
  for (const Case& c : cases) {
    Bridge.X = c.bridgeLeft + RoadSpeed;
    ASSERT_TRUE(RunPasses(1));
    EXPECT_EQ(frmPlayer.Top(), c.top) << "bridge at " << c.bridgeLeft - carLeft << " twips from the car";
  }
}

// Runs of equal pictures in the order they were shown: (picture, number of ticks).
std::vector<std::pair<int, int>> Runs(const std::vector<int>& pictures) {
  std::vector<std::pair<int, int>> runs;
  for (int picture : pictures) {
    if (runs.empty() || runs.back().first != picture) runs.emplace_back(picture, 0);
    ++runs.back().second;
  }
  return runs;
}

TEST_F(PlayTest, TheCarCyclesItsPicturesInPhasesOfTenTicks) {
  StartQuietGame(1);
  std::vector<int> shown{CarPicture()};  // after the game's first tick
  for (int tick = 2; tick <= 50; ++tick) {
    ASSERT_TRUE(RunPasses(1));
    shown.push_back(CarPicture());
  }
  const std::vector<std::pair<int, int>> expected{{21, 9}, {22, 10}, {21, 10}, {23, 10}, {21, 10}, {22, 1}};
  EXPECT_EQ(Runs(shown), expected);
}

TEST_F(PlayTest, ANewGameContinuesTheAnimationCycle) {
  StartQuietGame(0);
  ASSERT_TRUE(RunPasses(13));  // 14 ticks in all
  ASSERT_EQ(CarPicture(), 18);
  QueueModalAnswer([](const ModalRequest& request) { return MenuPosition(request, "終了"); });
  Press(MainForm.LabelUp(), 2);
  Release(MainForm.LabelUp(), 2);
  ASSERT_TRUE(RunUntilState("start-wait"));
  Click(frmStart.Label1(2));
  ASSERT_TRUE(RunUntilState("player"));
  EXPECT_EQ(CarPicture(), 25);  // the set-up shows the new car's first picture
  ASSERT_TRUE(RunPasses(1));
  // The 15th tick since the program started: the second phase, whatever game it belongs to.
  EXPECT_EQ(CarPicture(), 26);
}
}  // namespace
