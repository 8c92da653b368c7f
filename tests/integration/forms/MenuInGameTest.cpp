// The popup menu's commands during a running game: pause and resume, the version dialog, the end of the game.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "GameTestSupport.h"

namespace {
// Drives a running game through the popup menu and reads the globals GameState, SavedState,
// Distance and Fuel to see what each command did. Each test starts a game with one car, picks a
// command by its caption and lets a counted number of passes go by, so that a frozen game can be
// told from a running one.
class MenuInGameTest : public GameTest {
 protected:
  void Choose(const std::string& caption) {
    // The choice is queued before the click, because the menu opens and wants its answer while the
    // button 2 click is still being handled.
    ChooseFromNextPopup(caption);
    Press(MainForm.LabelUp(), 2);
    Release(MainForm.LabelUp(), 2);
  }

  // Charges briefly and lets the car take off.
  void JumpUntilInFlight() {
    // The button is held for five passes to build up the jump. The two passes after "moving"
    // appears take the car off its resting place, and the last check makes sure that it has not
    // landed again by then.
    Press(MainForm.LabelUp());
    ASSERT_TRUE(RunPasses(5));
    Release(MainForm.LabelUp());
    ASSERT_TRUE(RunUntilState("moving", 5));
    ASSERT_TRUE(RunPasses(2));
    ASSERT_EQ(GameState, "moving");
  }
};

TEST_F(MenuInGameTest, PauseInFlightShowsTheNoticeAtTheCarAndResumeContinuesTheFlight) {
  StartGameWithCar(0);
  JumpUntilInFlight();
  // Taken in mid-flight: these values must be unchanged after twenty paused passes, and the
  // position and distance must differ after a single resumed one.
  const double carTop = frmPlayer.Top();
  const std::int32_t distance = Distance;
  const std::int32_t fuel = Fuel;

  Choose("休憩/休憩解除");
  EXPECT_EQ(GameState, "wait");
  EXPECT_EQ(SavedState, "moving");
  ASSERT_TRUE(FrmTalkWindow.IsLoaded());
  EXPECT_TRUE(FrmTalkWindow.Visible());
  EXPECT_EQ(FrmTalkWindow.Left(), frmPlayer.Left() + frmPlayer.Width());
  // In twips: the balloon's lower edge is 100 above the car and the balloon is 270 high. Its width
  // is the text plus 225, which is 15 pixels of 15 twips.
  EXPECT_EQ(FrmTalkWindow.Top(), frmPlayer.Top() - 100 - 270);
  EXPECT_EQ(FrmTalkWindow.Width(), FrmTalkWindow.TextWidth("休憩中・・・") + 225);

  // The game stands still while paused, and the jump button is ignored.
  ASSERT_TRUE(RunPasses(20));
  Press(MainForm.LabelUp());
  Release(MainForm.LabelUp());
  EXPECT_EQ(frmPlayer.Top(), carTop);
  EXPECT_EQ(Distance, distance);
  EXPECT_EQ(Fuel, fuel);
  EXPECT_EQ(GameState, "wait");

  Choose("休憩/休憩解除");
  EXPECT_EQ(GameState, "moving");
  // Resuming copies the saved state back but does not clear it, so both hold "moving" here.
  EXPECT_EQ(SavedState, "moving");
  EXPECT_FALSE(FrmTalkWindow.IsLoaded());
  ASSERT_TRUE(RunPasses(1));
  EXPECT_NE(frmPlayer.Top(), carTop);
  EXPECT_GT(Distance, distance);
  EXPECT_TRUE(RunUntilState("player", 200)) << "the flight lands";
}

TEST_F(MenuInGameTest, VersionCommandOpensTheDialogModallyAndTheGameGoesOn) {
  StartGameWithCar(1);
  const std::int32_t distance = Distance;
  bool shown = false;
  ChooseFromNextPopup("バージョン情報");
  // Answers are used up in order: the popup takes the first, the dialog this one. The callback
  // runs inside the click below, so the locals it captures by reference are still alive.
  QueueModalAnswer([&](const ModalRequest& request) {
    EXPECT_EQ(request.kind, ModalKind::Dialog);
    EXPECT_EQ(request.title, "ﾊﾞｰｼﾞｮﾝ情報");
    shown = frm_Version.IsLoaded();
    EXPECT_EQ(Distance, distance) << "the game stands still while the dialog is open";
    frm_Version.Command1().Click();
    return 0;
  });
  Press(MainForm.LabelUp(), 2);
  Release(MainForm.LabelUp(), 2);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(frm_Version.IsLoaded());
  EXPECT_EQ(GameState, "player");
  ASSERT_EQ(ModalHistory().size(), 2u);
  EXPECT_EQ(ModalHistory()[0].kind, ModalKind::PopupMenu);
  ASSERT_TRUE(RunPasses(3));
  EXPECT_GT(Distance, distance);
}

TEST_F(MenuInGameTest, EndWhilePausedClosesTheBalloonAndReturnsToTheStartPanel) {
  StartGameWithCar(2);
  Choose("休憩/休憩解除");
  ASSERT_TRUE(FrmTalkWindow.IsLoaded());
  Choose("終了");
  EXPECT_FALSE(FrmTalkWindow.IsLoaded());
  EXPECT_EQ(GameState, "game-over");
  // The pause saved "player", and ending the game from the pause leaves that value alone.
  EXPECT_EQ(SavedState, "player");
  const std::int32_t distance = Distance;
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(Distance, distance) << "no tick after the end";
  for (const Form* form :
       std::initializer_list<const Form*>{&MainForm, &frmPlayer, &frmGuage, &frmStone, &frmYAMA, &FrmBG2}) {
    EXPECT_FALSE(form->IsLoaded()) << form->Design().Name;
  }
  // Ending takes two passes: after the first the game's windows are gone, after the second the
  // start panel waits.
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "start-wait");
  EXPECT_TRUE(frmStart.Visible());
}
}  // namespace
