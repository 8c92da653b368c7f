// A screen that changes under the game: a new resolution or monitor while the start panel waits and while a game
// runs. The start panel goes onto the new ground line; a game moves as a whole with the screen's bottom edge,
// keeping the panel margin it began with, and its course windows take the new width.
#include <initializer_list>
#include <vector>

#include "GameProbes.h"
#include "toolkit/Screen.h"
#include "win32/SystemMetrics.h"

namespace {
// The screen of a case: its size in pixels and the bottom of its work area.
struct Screenful {
  int width, height, workAreaBottom;
};

ScreenMetrics MetricsOf(const Screenful& screen) {
  ScreenMetrics metrics;
  metrics.widthPx = screen.width;
  metrics.heightPx = screen.height;
  metrics.workAreaBottomPx = screen.workAreaBottom;
  return metrics;
}

void UseScreen(const Screenful& screen) {
  SetScreenMetricsProvider([metrics = MetricsOf(screen)] { return metrics; });
}

struct ChangeCase {
  const char* name;
  Screenful before, during, after;  // at the game's start, a panel's change during it, then the new screen
  double groundAfter;               // the ground line the game then stands on, in twips
  double groundOfNextGame;
};

const ChangeCase cases[] = {
    {"a smaller resolution", {1920, 1080, 1050}, {1920, 1080, 1050}, {1366, 768, 738}, 738 * 15, 738 * 15},
    {"a larger resolution", {1366, 768, 738}, {1366, 768, 738}, {1920, 1080, 1050}, 1050 * 15, 1050 * 15},
    {"a monitor split in two halves", {1920, 1080, 1050}, {1920, 1080, 1050}, {960, 1080, 1050}, 1050 * 15, 1050 * 15},
    // The game keeps the margin it began with: no panel then, none after the change.
    {"a panel that came during the game", {1920, 1080, 1080}, {1920, 1080, 1050}, {1366, 768, 738}, 768 * 15, 738 * 15},
};

class ScreenChangeTest : public PlayTest {
 protected:
  void SetUp() override {
    saved = CurrentScreenMetrics();
    PlayTest::SetUp();
  }
  void TearDown() override {
    SetScreenMetricsProvider([metrics = saved] { return metrics; });
    PlayTest::TearDown();
  }

  // Where each window of a game but the car stands, its bottom measured from the game's ground line.
  static std::vector<double> BottomsAboveGround() {
    std::vector<double> bottoms;
    for (Form* window : std::initializer_list<Form*>{&frmYAMA, &FrmBG2, &frmStone, &frmGuage, &MainForm}) {
      bottoms.push_back(window->Top() + window->Height() - StageGroundLine);
    }
    return bottoms;
  }

  ScreenMetrics saved;
};

TEST_F(ScreenChangeTest, AGameMovesAsAWholeWithTheScreenAndTheNextGameStandsOnTheNewGround) {
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    UseScreen(c.before);
    StartQuietGame();
    UseScreen(c.during);
    ASSERT_TRUE(RunPasses(2));
    // In the air when the screen changes: the flight goes on from the same height above the ground.
    TapJump();
    ASSERT_EQ(GameState, "moving");
    const std::vector<double> bottoms = BottomsAboveGround();
    const double carAboveGround = StageGroundLine - CarTop;
    const double balloonAboveGround = StageGroundLine - FrmTalkWindow.Top();
    UseScreen(c.after);
    ASSERT_TRUE(RunPasses(1));
    EXPECT_EQ(StageGroundLine, c.groundAfter);
    EXPECT_EQ(BottomsAboveGround(), bottoms);
    EXPECT_NEAR(StageGroundLine - CarTop, carAboveGround, 40);  // one flight step of at most 32 twips
    if (FrmTalkWindow.IsLoaded()) {
      EXPECT_EQ(StageGroundLine - FrmTalkWindow.Top(), balloonAboveGround);
    }
    for (Form* course : std::initializer_list<Form*>{&frmYAMA, &FrmBG2, &frmStone}) {
      EXPECT_EQ(course->Width(), c.after.width * 15.0);
    }
    // The course drives on and the car lands on the new ground line.
    const std::int32_t distance = Distance;
    ASSERT_TRUE(RunUntilState("player", 200));
    ASSERT_TRUE(RunPasses(1));
    EXPECT_GT(Distance, distance);
    EXPECT_EQ(frmPlayer.Top() + frmPlayer.Height(), c.groundAfter);

    GameState = "game-over";
    ASSERT_TRUE(RunUntilState("start-wait"));
    EXPECT_EQ(frmStart.Top() + frmStart.Height(), c.groundOfNextGame);
    Click(frmStart.Label1(0));
    ASSERT_TRUE(RunUntilState("player", 5));
    EXPECT_EQ(StageGroundLine, c.groundOfNextGame);
    EXPECT_EQ(frmStone.Top() + frmStone.Height(), c.groundOfNextGame);
    EXPECT_EQ(frmStone.Width(), c.after.width * 15.0);
    GameState = "game-over";
    ASSERT_TRUE(RunUntilState("start-wait"));
  }
}

TEST_F(ScreenChangeTest, TheStartPanelFollowsTheGroundLineAtOnce) {
  const Screenful screens[] = {{1366, 768, 738}, {1920, 1080, 1050}, {1920, 1080, 1020}, {1920, 1080, 1080}};
  ASSERT_TRUE(RunUntilState("start-wait"));
  for (const Screenful& screen : screens) {
    UseScreen(screen);
    ASSERT_TRUE(RunPasses(1));
    EXPECT_EQ(frmStart.Top() + frmStart.Height(), screen.workAreaBottom * 15.0) << screen.height;
    EXPECT_EQ(frmStart.Left(), 0);
  }
}

TEST_F(ScreenChangeTest, OnlyAGameInProgressKeepsItsLeftEdge) {
  ASSERT_TRUE(RunUntilState("start-wait"));
  EXPECT_FALSE(Screen::LeftEdgeKept());
  StartQuietGame();
  EXPECT_TRUE(Screen::LeftEdgeKept());
  GameState = "game-over";
  ASSERT_TRUE(RunUntilState("start-wait"));
  EXPECT_FALSE(Screen::LeftEdgeKept());
}
}  // namespace
