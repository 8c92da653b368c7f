// The start panel: shown at the left end of the ground line, a car label starts a game, the exit label ends.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "mod_RGN_UserFunction.h"

namespace {
// Adds nothing to the shared game fixture and only gives these tests their name. They click the
// panel's labels and follow GameState, which a click changes at once and the following passes then
// act on.
class StartPanelTest : public GameTest {};

TEST_F(StartPanelTest, ShownAtTheLeftWithItsBottomOnTheGroundLine) {
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "start-wait");
  EXPECT_EQ(Running, False);
  EXPECT_TRUE(frmStart.Visible());
  EXPECT_EQ(frmStart.Left(), 0);
  EXPECT_EQ(GetGroundLine(), 16200);
  // Top plus height is the bottom edge, here 16200 twips or 1080 pixels down.
  EXPECT_EQ(frmStart.Top() + frmStart.Height(), 16200);
  EXPECT_EQ(frmStart.Height(), GetPictureHeight(37));
  // Nothing happens while it waits.
  ASSERT_TRUE(RunPasses(10));
  EXPECT_EQ(GameState, "start-wait");
}

TEST_F(StartPanelTest, TheMiddleCarStartsAGameWithCarOne) {
  ASSERT_TRUE(RunUntilState("start-wait"));
  Click(frmStart.Label1(1));
  // The click itself only sets the state and the car. The first pass moves on to "next-stage", and
  // the stage is laid out within the next five.
  EXPECT_EQ(GameState, "start");
  EXPECT_EQ(CarIndex, 1);
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "next-stage");
  ASSERT_TRUE(RunUntilState("player", 5));
  EXPECT_FALSE(frmStart.IsLoaded()) << "the panel goes when the stage is laid out";
  EXPECT_TRUE(MainForm.Visible());
  EXPECT_EQ(CarIndex, 1);
}

TEST_F(StartPanelTest, TheExitLabelEndsTheProgramOnTheNextPass) {
  ASSERT_TRUE(RunUntilState("start-wait"));
  Click(frmStart.Label2());
  EXPECT_EQ(GameState, "end");
  // RunPasses returns false once the program has ended, so here false is the success.
  EXPECT_FALSE(RunPasses(1));
}

TEST_F(StartPanelTest, APressWithoutReleaseIsNoClick) {
  ASSERT_TRUE(RunUntilState("start-wait"));
  Press(frmStart.Label1(0));
  ASSERT_TRUE(RunPasses(2));
  EXPECT_EQ(GameState, "start-wait");
  // This release is for button 2, while the press above used the default button, so the two do not
  // pair up to a click.
  Release(frmStart.Label1(0), 2);
  EXPECT_EQ(GameState, "start-wait");
}
TEST_F(StartPanelTest, APressReleasedOffTheButtonIsNoClick) {
  struct Case {
    const char* where;
    double x, y;  // twips, relative to the label (240 x 240)
    bool clicks;
  };
  // The label covers 0 up to but not including 240 in each direction: 225 still clicks, 240 does
  // not, and neither does -15, one pixel before the edge.
  const Case cases[] = {
      {"inside, near the far corner", 225, 225, true},
      {"just right of it", 240, 100, false},
      {"just below it", 100, 240, false},
      {"left of it", -15, 100, false},
      {"above it", 100, -15, false},
  };
  ASSERT_TRUE(RunUntilState("start-wait"));
  for (const Case& c : cases) {
    Label& exitButton = frmStart.Label2();
    // Each press lands on the same inner point, so the place of the release alone decides.
    exitButton.DeliverMouseDown(1, 0, 100, 100);
    exitButton.DeliverMouseUp(1, 0, c.x, c.y);
    EXPECT_EQ(GameState, c.clicks ? "end" : "start-wait") << c.where;
    // Put back by hand, since a case that clicks leaves "end" behind. No pass runs in between, so
    // the program never acts on that state.
    GameState = "start-wait";
  }
}
}  // namespace
