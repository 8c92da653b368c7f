// The set-up of a new game after a car is chosen: windows along the ground line, pieces out of sight, speeds,
// the greeting, and what a restarted game keeps.
#include <gtest/gtest.h>

#include <limits>
#include <span>
#include <tuple>
#include <utility>

#include "EventWatch.h"
#include "GameTestSupport.h"
#include "RegionProbes.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Format.h"
#include "toolkit/Random.h"
#include "win32/Clock.h"

namespace {
constexpr double TwipsPerPixel = 15;
constexpr double GroundLine = 1080 * TwipsPerPixel;  // no panel
constexpr double ScreenWidth = 1920 * TwipsPerPixel;

// The course strip is CourseWidthPx pixels wide from the screen's left edge; pieces beyond its end are out of sight.
std::int32_t StripEnd() { return static_cast<std::int32_t>(CourseWidthPx * TwipsPerPixel); }

FormDesign ReferenceDesign() {
  FormDesign design;
  design.Name = "PictureReference";
  return design;
}

// True when the window shows picture `index` inside its outline, as shaping a window by the picture paints it.
bool ShowsPicture(Form& window, int index) {
  static Form reference(ReferenceDesign());
  ShapeFormByPicture(index, reference, True);
  const Rects outline = PictureOutlineRects(index, 0, 0);
  bool same = window.ImageWidthPx() == reference.ImageWidthPx() && window.ImageHeightPx() == reference.ImageHeightPx();
  for (int y = 0; same && y < reference.ImageHeightPx(); ++y) {
    for (int x = 0; same && x < reference.ImageWidthPx(); ++x) {
      same = !ContainsPixel(outline, x, y) || window.ImagePixel(x, y) == reference.ImagePixel(x, y);
    }
  }
  reference.Unload();
  return same;
}

std::string Localized(std::string text) {
  const auto dot = text.find('.');
  return text.replace(dot, 1, LocaleDecimalSeparator());
}

// What the talk window showed during one pass of the loop, from the first moment it was seen to its removal.
struct Greeting {
  bool seen = false;
  DWORD shownAt = 0, goneAt = 0;
  double left = 0, top = 0;
  bool sizedToText = false;
};

class StageTest : public GameTest {
 protected:
  // Clicks car `car` on the start panel and runs the loop up to the pass that sets up the stage.
  void ChooseCar(int car) {
    ASSERT_TRUE(RunUntilState("start-wait"));
    Click(frmStart.Label1(car));
    ASSERT_TRUE(RunUntilState("next-stage"));
  }

  // Runs the set-up pass, watching the greeting balloon.
  Greeting RunSetUpPass(const std::string& text) {
    Greeting greeting;
    WatchEveryEventProcessing([&greeting, text] {
      const bool showing = FrmTalkWindow.IsLoaded() && FrmTalkWindow.Visible();
      if (showing && !greeting.seen) {
        greeting.seen = true;
        greeting.shownAt = GetTickCount();
        greeting.left = FrmTalkWindow.Left();
        greeting.top = FrmTalkWindow.Top();
        greeting.sizedToText = FrmTalkWindow.Width() == FrmTalkWindow.TextWidth(text) + 120 + 105;
      }
      if (!showing && greeting.seen) greeting.goneAt = GetTickCount();
      return !(greeting.seen && !showing);
    });
    EXPECT_TRUE(RunPasses(1));
    return greeting;
  }
};

TEST_F(StageTest, TheGameWindowsStandOnTheGroundLine) {
  ChooseCar(1);
  RunSetUpPass("Let's go.");
  struct Placement {
    const char* name;
    Form& form;
    double left, top, width, height;
  };
  const Placement placements[] = {
      {"gauge", frmGuage, 0, GroundLine - 855, 1035, 540},
      {"jump button", MainForm, 1035 + 50, GroundLine - 855, 240, 855},
      {"car", frmPlayer, 1085 + 240 + 255, GroundLine - 165, 255, 165},
      {"scenery", frmYAMA, 0, GroundLine / 2, ScreenWidth, GroundLine / 2},
      {"bridge", FrmBG2, 0, GroundLine / 2, ScreenWidth, GroundLine / 2},
      {"stones", frmStone, 0, GroundLine - 165, ScreenWidth, 165},
  };
  for (const Placement& p : placements) {
    EXPECT_EQ(p.form.Left(), p.left) << p.name;
    EXPECT_EQ(p.form.Top(), p.top) << p.name;
    EXPECT_EQ(p.form.Width(), p.width) << p.name;
    EXPECT_EQ(p.form.Height(), p.height) << p.name;
    EXPECT_TRUE(p.form.Visible()) << p.name;
  }
  EXPECT_FALSE(frmStart.IsLoaded());
  EXPECT_TRUE(ShowsPicture(frmPlayer, 21)) << "car 1's first picture";
  EXPECT_FALSE(ShowsPicture(frmPlayer, 17)) << "car 0's first picture";
  EXPECT_EQ(WindowRegionRects(frmPlayer), PictureOutlineRects(21, 0, 0));
}

TEST_F(StageTest, EveryPieceStartsOutOfSightWithinItsRange) {
  struct Range {
    const char* name;
    std::span<CoursePiece> pieces;
    int picture;
    std::int32_t step;    // twips per unit of the random factor
    int lowest, highest;  // the random factor's range
    double y;             // out of sight: below the bottom of its window
  };
  for (const std::uint64_t seed : {1u, 2u, 3u, 20261220u}) {
    // A program started afresh with this seed.
    Form::UnloadAll();
    StartUp();
    RandomizeWith(seed);
    ChooseCar(0);
    RunSetUpPass("Let's go.");
    const Range ranges[] = {
        {"mountain", std::span(&Mountain, 1), 39, 420 / 2, 0, 9, GroundLine},
        {"clouds", Clouds, 33, 420 / 2, 0, 99, GroundLine / 2},
        {"buildings", Buildings, 15, 180 * 2, 5, 104, GroundLine / 2},
        {"houses", Houses, 32, 240 * 2, 5, 104, GroundLine / 2},
        {"trees", Trees, 38, 105 * 2, 5, 104, GroundLine / 2},
        {"stones", Stones, 35, 255, 5, 104, 165},
    };
    for (const Range& r : ranges) {
      for (const CoursePiece& piece : r.pieces) {
        EXPECT_EQ(piece.Width, GetPictureWidth(r.picture)) << r.name;
        EXPECT_EQ(piece.Height, GetPictureHeight(r.picture)) << r.name;
        EXPECT_EQ(piece.Y, r.y) << r.name;
        const std::int32_t beyond = piece.X - StripEnd();
        EXPECT_EQ(beyond % r.step, 0) << r.name << " at " << piece.X << ", seed " << seed;
        EXPECT_GE(beyond / r.step, r.lowest) << r.name << " at " << piece.X << ", seed " << seed;
        EXPECT_LE(beyond / r.step, r.highest) << r.name << " at " << piece.X << ", seed " << seed;
      }
    }
    // The bridge starts 0 to 9 half widths beyond the strip, moved onto a whole pixel by its canvas.
    bool bridgeInRange = false;
    for (int k = 0; k <= 9; ++k) bridgeInRange |= Bridge.X == (StripEnd() + (k * 765) / 2) / 15 * 15;
    EXPECT_TRUE(bridgeInRange) << Bridge.X << ", seed " << seed;
    EXPECT_EQ(Bridge.Y, GroundLine);
    EXPECT_EQ(Bridge.Width, 765);
    EXPECT_EQ(Bridge.Height, 375);
    // The items are parked one pixel beyond the strip.
    for (const auto& [name, item, picture] : {std::tuple{"pump", &FuelPump, 29}, std::tuple{"mark", &SlowMark, 31}}) {
      EXPECT_EQ(item->X, StripEnd() + TwipsPerPixel) << name;
      EXPECT_EQ(item->Y, 165) << name;
      EXPECT_EQ(item->Width, GetPictureWidth(picture)) << name;
      EXPECT_EQ(item->Height, GetPictureHeight(picture)) << name;
    }
  }
}

TEST_F(StageTest, TheCourseWindowsAreCanvasesOfThePiecesPlacedSoFar) {
  ChooseCar(0);
  RunSetUpPass("Let's go.");
  for (Form* canvas : {&frmYAMA, &FrmBG2, &frmStone}) EXPECT_EQ(canvas->Tag(), "0,1") << canvas->Design().Name;
  EXPECT_EQ(WindowRegionRects(frmYAMA), PictureOutlineRects(39, Mountain.X, Mountain.Y));
  EXPECT_EQ(WindowRegionRects(FrmBG2), PictureOutlineRects(36, Bridge.X, Bridge.Y));
  Rects stones;
  for (const CoursePiece& stone : Stones) stones = UnionOf(stones, PictureOutlineRects(35, stone.X, stone.Y));
  EXPECT_EQ(WindowRegionRects(frmStone), stones);
}

TEST_F(StageTest, SpeedsFuelAndDistanceStartAfresh) {
  ChooseCar(0);
  const std::array<std::int32_t, 10> cloudSpeeds = CloudSpeeds;
  RoadSpeed = TreeSpeed = TownSpeed = MountainSpeed = PumpSpeed = MarkSpeed = 77;
  Distance = 4321;
  Fuel = 12;
  RunSetUpPass("Let's go.");
  const std::pair<const char*, std::int32_t> speeds[] = {
      {"road", RoadSpeed - StartRoadSpeed}, {"trees", TreeSpeed - StartTreeSpeed},
      {"town", TownSpeed - StartTownSpeed}, {"mountain", MountainSpeed - StartMountainSpeed},
      {"pump", PumpSpeed - StartPumpSpeed}, {"mark", MarkSpeed - StartMarkSpeed},
  };
  for (const auto& [name, offset] : speeds) EXPECT_EQ(offset, 0) << name << " not at its start speed";
  EXPECT_EQ(CloudSpeeds, cloudSpeeds) << "the clouds keep the speeds the program started with";
  EXPECT_EQ(Distance, 0);
  EXPECT_EQ(Fuel, FullTank);
  EXPECT_EQ(frmGuage.Label1().Caption(), Localized("0000.0"));
  EXPECT_EQ(frmGuage.Label2().Caption(), Localized("  60.0"));
}

// The first tick of a game, read from the pieces' motion: the road (stones and bridge) passes fastest, then the
// trees, the town (buildings and houses alike) and the mountain, each at its start speed.
TEST_F(StageTest, TheNearerALayerTheFasterItPassesTheCar) {
  ChooseCar(0);
  RunSetUpPass("Let's go.");
  struct Piece {
    const char* name;
    const CoursePiece& piece;
    std::int32_t startSpeed;
    bool layerOfTheOneAbove;  // false where a farther layer begins
    std::int32_t before = 0;
  };
  Piece pieces[] = {
      {"stone", Stones[0], StartRoadSpeed, false}, {"bridge", Bridge, StartRoadSpeed, true},
      {"tree", Trees[0], StartTreeSpeed, false},   {"building", Buildings[0], StartTownSpeed, false},
      {"house", Houses[0], StartTownSpeed, true},  {"mountain", Mountain, StartMountainSpeed, false},
  };
  for (Piece& p : pieces) p.before = p.piece.X;
  ASSERT_TRUE(RunPasses(1));
  ASSERT_EQ(Distance, 1);
  std::int32_t nearer = std::numeric_limits<std::int32_t>::max();
  for (const Piece& p : pieces) {
    const std::int32_t moved = p.before - p.piece.X;
    EXPECT_EQ(moved, p.startSpeed) << p.name;
    EXPECT_GT(moved, 0) << p.name;
    if (p.layerOfTheOneAbove) {
      EXPECT_EQ(moved, nearer) << p.name << " keeps pace with its layer";
    } else {
      EXPECT_LT(moved, nearer) << p.name << " passes slower than the nearer layer";
    }
    nearer = moved;
  }
}

TEST_F(StageTest, TheGreetingShowsForTwoSecondsAndThenTheGameStarts) {
  ChooseCar(2);
  const DWORD passStart = GetTickCount();
  const Greeting greeting = RunSetUpPass("Let's go.");
  ASSERT_TRUE(greeting.seen);
  EXPECT_EQ(greeting.shownAt, passStart);
  EXPECT_EQ(greeting.goneAt - greeting.shownAt, 2000u);
  EXPECT_EQ(greeting.left, frmPlayer.Left() + frmPlayer.Width());
  EXPECT_EQ(greeting.top, frmPlayer.Top() - 100 - 270);
  EXPECT_TRUE(greeting.sizedToText);
  // The set-up ends in "player"; the ticks start with the next pass.
  EXPECT_EQ(GameState, "player");
  EXPECT_EQ(Running, False);
  EXPECT_EQ(GetTickCount() - passStart, 2000u + 30u);
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(Running, True);
  EXPECT_EQ(Distance, 1);
}

TEST_F(StageTest, APressOnTheJumpButtonDuringTheGreetingIsOverridden) {
  ChooseCar(0);
  bool pressed = false;
  WatchEveryEventProcessing([&pressed] {
    if (FrmTalkWindow.IsLoaded() && FrmTalkWindow.Visible()) {
      Press(MainForm.LabelUp());
      pressed = true;
    }
    return !pressed;
  });
  ASSERT_TRUE(RunPasses(1));
  ASSERT_TRUE(pressed);
  EXPECT_EQ(GameState, "player");
  Release(MainForm.LabelUp());
}

TEST_F(StageTest, ARestartedGameKeepsTheCarAndTheCloudSpeeds) {
  StartGameWithCar(2);
  CloudSpeeds[0] = 9;
  CloudSpeeds[9] = 7;
  RoadSpeed = 30;
  Fuel = 1;  // used up by the next tick
  AnswerNextMessageBox(IDYES);
  ASSERT_TRUE(RunUntilState("next-stage"));
  ASSERT_EQ(ModalHistory().size(), 1u);
  RunSetUpPass("Let's go.");
  EXPECT_EQ(GameState, "player");
  EXPECT_EQ(CarIndex, 2);
  EXPECT_TRUE(ShowsPicture(frmPlayer, 25)) << "car 2's first picture";
  EXPECT_EQ(CloudSpeeds, (std::array<std::int32_t, 10>{9, 1, 3, 1, 2, 2, 1, 3, 1, 7}));
  EXPECT_EQ(RoadSpeed, StartRoadSpeed);
  EXPECT_EQ(Fuel, FullTank);
  EXPECT_EQ(Distance, 0);
}
}  // namespace
