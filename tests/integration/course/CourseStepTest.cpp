// The course step of a tick (pieces scroll, show inside the strip, come back beyond it, items enter at fixed
// distances) and the collision test of the car against the stone window.
#include <gtest/gtest.h>

#include <cmath>
#include <span>

#include "GameTestSupport.h"
#include "RegionProbes.h"
#include "mod_RGN_UserFunction.h"
#include "win32/GdiObjects.h"

namespace {
constexpr std::int32_t StripEnd = 480 * 15;
constexpr std::int32_t Far = 100000;       // far beyond the strip: stays out of sight for thousands of ticks
constexpr std::int32_t SceneryH = 8100;    // height of the scenery and bridge windows
constexpr std::int32_t StoneH = 165;       // height of the stone window
constexpr std::int32_t Parked = 481 * 15;  // where the items wait
constexpr std::int32_t CarLeft = 1580;
#ifdef _WIN32
// Under Wine, where the Windows build's tests run, every window-system call is a round trip to wineserver, and a
// window's new shape costs about twenty: a pass takes about 10 ms of real time there, against a few microseconds
// on Linux. Five thousand passes (two and a half minutes of driving) still pass stones and fuel pumps.
constexpr std::int32_t LongDrivePasses = 5000;
#else
constexpr std::int32_t LongDrivePasses = 100000;
#endif
class CourseStepTest : public GameTest {
 protected:
  // A game right after its set-up: the windows are in place and no tick has run yet.
  void SetUp() override {
    GameTest::SetUp();
    ASSERT_TRUE(RunUntilState("start-wait"));
    Click(frmStart.Label1(0));
    ASSERT_TRUE(RunUntilState("player"));
    ASSERT_EQ(frmPlayer.Left(), CarLeft);
  }

  // Every piece far beyond the strip and out of sight, the items parked: an empty course.
  static void ClearCourse() {
    auto away = [](CoursePiece& piece, std::int32_t h) {
      piece.X = Far;
      piece.Y = h;
    };
    away(Mountain, SceneryH);
    for (const std::span<CoursePiece> pieces : {std::span<CoursePiece>(Clouds), std::span<CoursePiece>(Buildings),
                                                std::span<CoursePiece>(Houses), std::span<CoursePiece>(Trees)}) {
      for (CoursePiece& piece : pieces) away(piece, SceneryH);
    }
    away(Bridge, SceneryH);
    for (CoursePiece& stone : Stones) away(stone, StoneH);
    for (CoursePiece* item : {&FuelPump, &SlowMark}) {
      item->X = Parked;
      item->Y = StoneH;
    }
  }

  // The part of the scenery window's outline that lies inside the window.
  static Rects VisibleScenery() {
    Rects visible;
    for (const RECT& r : WindowRegionRects(frmYAMA).value_or(Rects{})) {
      if (r.top < SceneryH / 15) visible.push_back(r);
    }
    return visible;
  }
};

TEST_F(CourseStepTest, EveryPieceMovesByItsSpeedAndKeepsItsExactTwips) {
  struct Moving {
    const char* name;
    std::span<CoursePiece> pieces;
    std::span<const std::int32_t> speeds;  // one per piece, or one for all
  };
  const std::int32_t mountain = 3, town = 6, tree = 8, road = 10;
  const Moving moving[] = {
      {"mountain", std::span(&Mountain, 1), std::span(&mountain, 1)},
      {"clouds", Clouds, CloudSpeeds},
      {"buildings", Buildings, std::span(&town, 1)},
      {"houses", Houses, std::span(&town, 1)},
      {"trees", Trees, std::span(&tree, 1)},
      {"bridge", std::span(&Bridge, 1), std::span(&road, 1)},
      {"stones", Stones, std::span(&road, 1)},
  };
  // Positions off the pixel grid, so that a snapped X would show.
  for (const Moving& m : moving) {
    for (CoursePiece& piece : m.pieces) piece.X += 7;
  }
  std::vector<std::vector<std::int32_t>> before;
  for (const Moving& m : moving) {
    before.emplace_back();
    for (const CoursePiece& piece : m.pieces) before.back().push_back(piece.X);
  }
  MoveCourse();
  for (std::size_t k = 0; k < std::size(moving); ++k) {
    const Moving& m = moving[k];
    for (std::size_t i = 0; i < m.pieces.size(); ++i) {
      const std::int32_t speed = m.speeds.size() == 1 ? m.speeds[0] : m.speeds[i];
      EXPECT_EQ(m.pieces[i].X, before[k][i] - speed) << m.name << " " << i;
    }
  }
  EXPECT_EQ(FuelPump.X, Parked) << "parked items wait";
  EXPECT_EQ(SlowMark.X, Parked) << "parked items wait";
}

TEST_F(CourseStepTest, ACloudAtOneTwipPerTickMovesOnePixelEveryFifteenTicks) {
  ClearCourse();
  ASSERT_EQ(CloudSpeeds[1], 1);
  Clouds[1].X = 3000;
  std::vector<LONG> lefts;
  std::vector<LONG> tops;
  for (int tick = 0; tick < 151; ++tick) {
    MoveCourse();
    const Rects visible = VisibleScenery();
    ASSERT_FALSE(visible.empty()) << tick;
    lefts.push_back(BoundsOf(visible).left);
    tops.push_back(BoundsOf(visible).top);
  }
  std::vector<int> moveTicks;
  for (std::size_t t = 1; t < lefts.size(); ++t) {
    const LONG step = lefts[t] - lefts[t - 1];
    ASSERT_TRUE(step == 0 || step == -1) << "tick " << t << " moved " << step << " pixels";
    if (step == -1) moveTicks.push_back(static_cast<int>(t));
  }
  ASSERT_EQ(moveTicks.size(), 10u);
  for (std::size_t i = 1; i < moveTicks.size(); ++i) EXPECT_EQ(moveTicks[i] - moveTicks[i - 1], 15);
  EXPECT_EQ(Clouds[1].X, 3000 - 151);
  EXPECT_EQ(std::count(tops.begin(), tops.end(), tops.front()), static_cast<long>(tops.size()))
      << "the cloud keeps its height";
}

TEST_F(CourseStepTest, ACloudGetsItsHeightOnlyAsItEntersTheStrip) {
  ClearCourse();
  CoursePiece& cloud = Clouds[1];  // one twip per tick
  cloud.X = StripEnd + 3;
  for (int tick = 1; tick <= 3; ++tick) {
    MoveCourse();
    EXPECT_EQ(cloud.Y, SceneryH) << "still beyond the strip at tick " << tick;
  }
  MoveCourse();
  const std::int32_t height = cloud.Y;
  // The cloud's top 1.5 to 2.5 cloud heights above the ground line.
  EXPECT_GE(height, SceneryH - 900);
  EXPECT_LT(height, SceneryH - 540);
  for (int tick = 0; tick < 500; ++tick) {
    MoveCourse();
    ASSERT_EQ(cloud.Y, height) << "tick " << tick;
  }
}

TEST_F(CourseStepTest, APieceComesBackOnlyWhenItHasLeftTheScreen) {
  struct Leaving {
    const char* name;
    CoursePiece& piece;
    std::int32_t speed;
    std::int32_t h;         // its window's height
    std::int32_t visibleY;  // its Y while on the course
    std::int32_t step;      // the respawn distance's unit beyond the strip
    int lowest, highest;    // the random factor's range
    std::int32_t comeBackY;
  };
  ClearCourse();
  Leaving leaving[] = {
      {"mountain", Mountain, 3, SceneryH, SceneryH - 360, 420, 1, 1, SceneryH},
      {"cloud", Clouds[0], CloudSpeeds[0], SceneryH, 7300, 2 * 420, 5, 34, SceneryH},
      {"building", Buildings[2], 6, SceneryH, SceneryH - 285, 2 * 180, 5, 104, SceneryH},
      {"house", Houses[1], 6, SceneryH, SceneryH - 180, 2 * 240, 5, 104, SceneryH},
      {"tree", Trees[9], 8, SceneryH, SceneryH - 210, 2 * 105, 5, 104, SceneryH},
      {"stone", Stones[3], 10, StoneH, 0, 2 * 255, 5, 104, StoneH},
      {"fuel pump", FuelPump, 12, StoneH, 0, 0, 0, 0, StoneH + 165},
      {"slow-down mark", SlowMark, 9, StoneH, 0, 0, 0, 0, StoneH + 165},
  };
  for (Leaving& l : leaving) {
    l.piece.X = -l.piece.Width + l.speed;
    l.piece.Y = l.visibleY;
  }
  MoveCourse();
  for (const Leaving& l : leaving) {
    EXPECT_EQ(l.piece.X, -l.piece.Width) << l.name << ": its right edge is on the screen's left edge";
    EXPECT_EQ(l.piece.Y, l.visibleY) << l.name;
  }
  MoveCourse();
  for (const Leaving& l : leaving) {
    EXPECT_EQ(l.piece.Y, l.comeBackY) << l.name;
    if (l.step == 0) {
      EXPECT_EQ(l.piece.X, Parked) << l.name;
      continue;
    }
    const std::int32_t beyond = l.piece.X - StripEnd;
    EXPECT_EQ(beyond % l.step, 0) << l.name << " at " << l.piece.X;
    EXPECT_GE(beyond / l.step, l.lowest) << l.name << " at " << l.piece.X;
    EXPECT_LE(beyond / l.step, l.highest) << l.name << " at " << l.piece.X;
  }
}

TEST(CloudComeback, StaysWithinFiveTo34DoubleWidthsForEveryDraw) {
  struct Case {
    const char* draw;
    float random;
    std::int32_t widths;
  };
  const Case cases[] = {
      {"the smallest", 0.0f, 5},
      {"the middle", 0.5f, 20},
      {"the largest the generator gives, 1 - 2^-24", std::nextafter(1.0f, 0.0f), 34},
  };
  for (const Case& c : cases) EXPECT_EQ(CloudComebackWidths(c.random), c.widths) << c.draw;
}

TEST_F(CourseStepTest, TheBridgeComesBackZeroToNineHalfWidthsBeyondTheStrip) {
  ClearCourse();
  Bridge.X = -765 + 10;
  Bridge.Y = SceneryH - 375;
  MoveCourse();
  EXPECT_EQ(Bridge.Y, SceneryH - 375);
  MoveCourse();
  EXPECT_EQ(Bridge.Y, SceneryH);
  bool inRange = false;
  for (int k = 0; k <= 9; ++k) inRange |= Bridge.X == StripEnd + (k * 765) / 2;
  EXPECT_TRUE(inRange) << Bridge.X;
}

TEST_F(CourseStepTest, ItemsEnterAtTheirDistancesOnlyWhenParked) {
  struct Case {
    std::int32_t distance;              // before the tick
    std::int32_t pumpX, markX;          // before the tick; Parked or on the course
    std::int32_t pumpAfter, markAfter;  // X after the tick
  };
  const std::int32_t pumpEntry = 479 * 15 - 2 * 12;  // entered and moved on the same tick
  const std::int32_t markEntry = 479 * 15 - 2 * 9;
  const Case cases[] = {
      {0, Parked, Parked, Parked, Parked},
      {423, Parked, Parked, Parked, markEntry},
      {424, Parked, Parked, Parked, Parked},
      {847, Parked, Parked, Parked, markEntry},
      {999, Parked, Parked, pumpEntry, Parked},
      {1999, Parked, Parked, pumpEntry, Parked},
      {423999, Parked, Parked, pumpEntry, markEntry},
      {999, 3000, Parked, 3000 - 12, Parked},
      {423, Parked, 3000, Parked, 3000 - 9},
  };
  for (const Case& c : cases) {
    ClearCourse();
    Distance = c.distance;
    FuelPump.X = c.pumpX;
    SlowMark.X = c.markX;
    FuelPump.Y = c.pumpX == Parked ? StoneH : 0;
    SlowMark.Y = c.markX == Parked ? StoneH : 0;
    MoveCourse();
    EXPECT_EQ(FuelPump.X, c.pumpAfter) << "distance " << c.distance;
    EXPECT_EQ(SlowMark.X, c.markAfter) << "distance " << c.distance;
    if (c.pumpAfter == pumpEntry) {
      EXPECT_EQ(FuelPump.Y, 0) << "standing on the ground line";
    }
    if (c.markAfter == markEntry) {
      EXPECT_EQ(SlowMark.Y, 0) << "standing on the ground line";
    }
  }
}

TEST_F(CourseStepTest, TheCollisionTestFindsWhatIsUnderTheCar) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::int32_t>> stones;  // index and X after the tick
    std::int32_t pumpX, markX;                         // after the tick, Parked for none
    bool strayPiece;                                   // a piece on the stone window that belongs to no stone or item
    CourseHit hit;
    std::int16_t hitStone;
  };
  const Case cases[] = {
      {"an empty course", {}, Parked, Parked, false, CourseHit::Nothing, 99},
      {"stones elsewhere", {{0, 3000}, {5, 300}}, Parked, Parked, false, CourseHit::Nothing, 99},
      {"one stone", {{4, CarLeft}}, Parked, Parked, false, CourseHit::Stone, 4},
      {"one stone a little ahead", {{6, CarLeft + 120}}, Parked, Parked, false, CourseHit::Stone, 6},
      {"two stones", {{2, CarLeft}, {7, CarLeft + 60}}, Parked, Parked, false, CourseHit::Stone, 7},
      {"two stones the other way", {{7, CarLeft}, {2, CarLeft + 60}}, Parked, Parked, false, CourseHit::Stone, 7},
      {"a stone and the pump", {{1, CarLeft}}, CarLeft + 30, Parked, false, CourseHit::Stone, 1},
      {"the pump", {}, CarLeft, Parked, false, CourseHit::FuelPump, 99},
      {"the mark", {}, Parked, CarLeft, false, CourseHit::SlowMark, 99},
      {"the pump and the mark", {}, CarLeft, CarLeft + 30, false, CourseHit::FuelPump, 99},
      {"something else on the stone window", {}, Parked, Parked, true, CourseHit::SlowMark, 99},
  };
  for (const Case& c : cases) {
    ClearCourse();
    for (const auto& [index, x] : c.stones) Stones[index].X = x + 10;
    if (c.pumpX != Parked) FuelPump.X = c.pumpX + 12;
    if (c.markX != Parked) SlowMark.X = c.markX + 9;
    FuelPump.Y = c.pumpX != Parked ? 0 : StoneH;
    SlowMark.Y = c.markX != Parked ? 0 : StoneH;
    MoveCourse();
    if (c.strayPiece) {
      double x = CarLeft, y = 0;
      AddCanvasPicture(35, frmStone, x, y);
      ApplyCanvasRegion(frmStone);
    }
    ASSERT_EQ(frmPlayer.Top(), frmStone.Top()) << "the car stands on the ground line";
    HitStone = 42;
    const CourseHit hit = TestCollision();
    EXPECT_EQ(hit, c.hit) << c.what;
    if (hit != CourseHit::Nothing) {
      EXPECT_EQ(HitStone, c.hitStone) << c.what;
    }
    EXPECT_FALSE(FrmDummy.IsLoaded() && FrmDummy.Visible()) << c.what << ": the probe stays hidden";
  }
}

TEST_F(CourseStepTest, LongDrivesKeepNoGraphicsObjects) {
  ASSERT_TRUE(RunPasses(1));
  ASSERT_EQ(Running, True);
  // The probe window is loaded by the first contact, with its device context and outline; shaped here as the
  // collision test shapes it, it is counted from the start.
  ShapeFormByPicture(35, FrmDummy, True);
  FrmDummy.Hide();
  // The car never jumps, so every stone and item on the course reaches it.
  bool stoneHit = false, refuelled = false;
  auto drive = [&](int passes) {
    for (int i = 0; i < passes; ++i) {
      Fuel = FullTank;
      ASSERT_TRUE(RunGamePass());
      ASSERT_EQ(GameState, "player");
      stoneHit |= HitStone != NoStone;
      refuelled |= RoadSpeed > StartRoadSpeed;
    }
  };
  drive(100);
  const std::size_t afterHundred = LiveGdiObjectCount();
  const std::int32_t distance = Distance;
  drive(LongDrivePasses - 100);
  EXPECT_EQ(LiveGdiObjectCount(), afterHundred);
  EXPECT_EQ(Distance - distance, LongDrivePasses - 100);
  EXPECT_TRUE(stoneHit);
  EXPECT_TRUE(refuelled);
}
}  // namespace
