// The "game-over" state closes the game's six windows and brings back the start panel.
#include "GameTestSupport.h"
#include "win32/Clock.h"

namespace {
class GameOverStateTest : public GameTest {};

TEST_F(GameOverStateTest, ClosesTheSixGameWindowsThenShowsTheStartPanel) {
  StartGameWithCar(0);
  Form* const gameWindows[] = {&MainForm, &frmPlayer, &frmGuage, &frmStone, &frmYAMA, &FrmBG2};
  for (Form* form : gameWindows) ASSERT_TRUE(form->IsLoaded()) << form->Design().Name;
  EXPECT_EQ(Running, True);

  GameState = "game-over";
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(Running, False);
  for (Form* form : gameWindows) EXPECT_FALSE(form->IsLoaded()) << form->Design().Name;
  EXPECT_EQ(GameState, "start-dlg");
  EXPECT_FALSE(frmStart.IsLoaded());  // unloaded by the set-up; the next pass shows it again

  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "start-wait");
  EXPECT_TRUE(frmStart.Visible());
  EXPECT_EQ(frmStart.Left(), 0);
  EXPECT_EQ(frmStart.Top() + frmStart.Height(), 16200);
}

TEST_F(GameOverStateTest, TheProgramEndsWithEveryFormUnloaded) {
  // The start panel's exit button, clicked while the program waits at the panel.
  ScheduleVirtualEvent(GetTickCount() + 200, [] { frmStart.Label2_Click(); });
  Main();
  EXPECT_EQ(GameState, "end");
  for (Form* form : std::initializer_list<Form*>{&frmStart, &MainForm, &frmPlayer, &frmGuage, &frmStone, &frmYAMA,
                                                 &FrmBG2, &FrmTalkWindow, &FrmDummy, &frmMenu, &frm_Version}) {
    EXPECT_FALSE(form->IsLoaded()) << form->Design().Name;
  }
}
}  // namespace
