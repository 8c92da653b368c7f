// The player's controls: the jump button, the start panel and the popup menu's commands, as a table of cases.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "GameTestSupport.h"
#include "mod_RGN_UserFunction.h"

namespace {
// Drives the jump button, the start panel and the popup menu through a table of cases and checks
// the state they leave. For each case the test writes the shared game globals and the balloon, has
// Deliver turn the Input into a press, release or click, and compares everything with the wanted
// values. Inputs that open the popup queue their answer before the press, since the menu asks for
// it while the press is being handled. The cases run in one test on the same forms, so each one
// must set up all that it checks.
enum class Input {
  LeftPress,
  MiddlePress,
  RightPress,
  LeftAndRightPress,  // both buttons in one press: no button alone
  LeftRelease,
  MiddleRelease,
  RightRelease,
  // The three cars stay together and in this order, because Deliver subtracts Car0 to get the
  // label's index: Car2 gives 2.
  Car0,
  Car1,
  Car2,
  Exit,
  EndCommand,
  PauseCommand,
  HighScoreItem,
};

constexpr std::int16_t NoCar = 7;  // a value no handler writes, to see whether one wrote CarIndex

// One row of the table: plain fields are set before the input, and those starting with want are
// compared after it. The defaults describe a case that changes nothing but perhaps the state, so a
// row names only what departs from them. The middle press row, for example, still demands that the
// armed flag stays True, the saved state stays "player" and no balloon appears.
struct HandlerCase {
  const char* what;
  const char* state;
  Input input;
  const char* wantState;
  Boolean airDown = False;
  Boolean armed = True;
  Boolean wantAirDown = False;
  Boolean wantArmed = True;
  // A row that starts from another saved state has to give both fields, even when the input leaves
  // it alone. The pause in flight gives only the wanted one: "player" must turn into "moving".
  const char* saved = "player";
  const char* wantSaved = "player";
  bool balloon = false;  // a balloon is up before the input
  bool wantBalloon = false;
  // Left at NoCar, this checks that the input did not write CarIndex.
  std::int16_t wantCar = NoCar;
};

// Captions of the popup items that the commands are chosen by.
const char* CommandCaption(Input input) {
  switch (input) {
    case Input::EndCommand:
      return "終了";
    case Input::PauseCommand:
      return "休憩/休憩解除";
    // Other inputs have no caption to choose by; Deliver asks only for the two commands above.
    default:
      return nullptr;
  }
}

class HandlerTest : public GameTest {
 protected:
  // Carries out one input as the player would. The button argument is a bit mask with 1 for left,
  // 2 for right and 4 for middle, so both buttons at once are 1 | 2, which is 3.
  void Deliver(Input input) {
    Label& jump = MainForm.LabelUp();
    switch (input) {
      case Input::LeftPress:
        return Press(jump, 1);
      case Input::MiddlePress:
        return Press(jump, 4);
      case Input::RightPress:
        // Without a queued answer the menu opened by the next line would have nothing to close it
        // with.
        DismissNextPopup();
        return Press(jump, 2);
      case Input::LeftAndRightPress:
        return Press(jump, 1 | 2);
      case Input::LeftRelease:
        return Release(jump, 1);
      case Input::MiddleRelease:
        return Release(jump, 4);
      case Input::RightRelease:
        return Release(jump, 2);
      case Input::Car0:
      case Input::Car1:
      case Input::Car2:
        return Click(frmStart.Label1(static_cast<int>(input) - static_cast<int>(Input::Car0)));
      case Input::Exit:
        return Click(frmStart.Label2());
      case Input::EndCommand:
      case Input::PauseCommand:
        ChooseFromNextPopup(CommandCaption(input));
        return Press(jump, 2);
      // The answer is a position in the flattened menu, counted from 0: the submenu's own caption
      // is 0, so its first line is 1.
      case Input::HighScoreItem:
        // The first of the five score lines, right after the submenu.
        QueueModalAnswer([](const ModalRequest&) { return 1; });
        return Press(jump, 2);
    }
  }

  // Names the inputs for which Deliver queues an answer. The two must agree, as the test expects
  // one new modal for these and none for the others.
  static bool OpensThePopup(Input input) {
    return input == Input::RightPress || input == Input::EndCommand || input == Input::PauseCommand ||
           input == Input::HighScoreItem;
  }
};

TEST_F(HandlerTest, EachInputInEachStateLeavesTheExpectedStateAndFlags) {
  const HandlerCase cases[] = {
      {.what = "left press starts a charge", .state = "player", .input = Input::LeftPress, .wantState = "player-down"},
      {.what = "left press in flight arms the air charge",
       .state = "moving",
       .input = Input::LeftPress,
       .wantState = "moving",
       .wantAirDown = True},
      {.what = "left press before the take-off charges again",
       .state = "player-up",
       .input = Input::LeftPress,
       .wantState = "player-down"},
      {.what = "left press while paused",
       .state = "wait",
       .input = Input::LeftPress,
       .wantState = "wait",
       .saved = "moving",
       .wantSaved = "moving"},
      {.what = "middle press", .state = "player", .input = Input::MiddlePress, .wantState = "player"},
      {.what = "middle press in flight", .state = "moving", .input = Input::MiddlePress, .wantState = "moving"},
      {.what = "left and right at once", .state = "player", .input = Input::LeftAndRightPress, .wantState = "player"},
      {.what = "right press in flight opens the menu",
       .state = "moving",
       .input = Input::RightPress,
       .wantState = "moving",
       .airDown = True,
       .wantAirDown = True},
      {.what = "right press while paused opens the menu",
       .state = "wait",
       .input = Input::RightPress,
       .wantState = "wait"},
      {.what = "right press while charging opens the menu",
       .state = "player-down",
       .input = Input::RightPress,
       .wantState = "player-down"},
      {.what = "left release jumps",
       .state = "player-down",
       .input = Input::LeftRelease,
       .wantState = "player-up",
       .airDown = True,
       .wantArmed = False},
      {.what = "middle release jumps",
       .state = "player-down",
       .input = Input::MiddleRelease,
       .wantState = "player-up",
       .wantArmed = False},
      {.what = "right release jumps",
       .state = "player-down",
       .input = Input::RightRelease,
       .wantState = "player-up",
       .wantArmed = False},
      {.what = "release in flight clears both flags",
       .state = "moving",
       .input = Input::LeftRelease,
       .wantState = "moving",
       .airDown = True,
       .wantArmed = False},
      {.what = "release on the ground clears both flags",
       .state = "player",
       .input = Input::RightRelease,
       .wantState = "player",
       .airDown = True,
       .wantArmed = False},
      {.what = "release while paused is lost",
       .state = "wait",
       .input = Input::LeftRelease,
       .wantState = "wait",
       .airDown = True,
       .wantAirDown = True,
       .saved = "player-down",
       .wantSaved = "player-down"},
      {.what = "car 0", .state = "start-wait", .input = Input::Car0, .wantState = "start", .wantCar = 0},
      {.what = "car 1", .state = "start-wait", .input = Input::Car1, .wantState = "start", .wantCar = 1},
      {.what = "car 2", .state = "start-wait", .input = Input::Car2, .wantState = "start", .wantCar = 2},
      {.what = "exit label", .state = "start-wait", .input = Input::Exit, .wantState = "end"},
      {.what = "end without a balloon", .state = "player", .input = Input::EndCommand, .wantState = "game-over"},
      {.what = "end while paused closes the balloon",
       .state = "wait",
       .input = Input::EndCommand,
       .wantState = "game-over",
       .saved = "moving",
       .wantSaved = "moving",
       .balloon = true},
      {.what = "pause in flight",
       .state = "moving",
       .input = Input::PauseCommand,
       .wantState = "wait",
       .airDown = True,
       .wantAirDown = True,
       .wantSaved = "moving",
       .wantBalloon = true},
      {.what = "resume a charge",
       .state = "wait",
       .input = Input::PauseCommand,
       .wantState = "player-down",
       .saved = "player-down",
       .wantSaved = "player-down",
       .balloon = true},
      {.what = "a score line does nothing", .state = "player", .input = Input::HighScoreItem, .wantState = "player"},
  };
  for (const HandlerCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All five globals are written for every case, so nothing the previous input changed can leak
    // into this one.
    GameState = c.state;
    SavedState = c.saved;
    AirButtonDown = c.airDown;
    AirChargeArmed = c.armed;
    CarIndex = NoCar;
    // Removes a balloon left by the case before, such as the one a pause puts up; only then is
    // this case's own balloon shown.
    FrmTalkWindow.Unload();
    if (c.balloon) ShowTalkWindow(FrmTalkWindow, "休憩中・・・", 3000, 9000, 0);
    // The history grows over the whole table, so the check below compares with the count before
    // the input and not with a fixed number.
    const std::size_t modalsBefore = ModalHistory().size();

    Deliver(c.input);

    EXPECT_EQ(GameState, c.wantState);
    EXPECT_EQ(SavedState, c.wantSaved);
    EXPECT_EQ(AirButtonDown, c.wantAirDown);
    EXPECT_EQ(AirChargeArmed, c.wantArmed);
    EXPECT_EQ(CarIndex, c.wantCar);
    // A balloon counts as present while its form is loaded, so closing it has to unload the form.
    EXPECT_EQ(FrmTalkWindow.IsLoaded(), c.wantBalloon);
    // This one stops the test on failure, because the next check reads the last history entry,
    // which would be missing or belong to an earlier case.
    ASSERT_EQ(ModalHistory().size(), modalsBefore + (OpensThePopup(c.input) ? 1 : 0));
    if (OpensThePopup(c.input)) {
      EXPECT_EQ(ModalHistory().back().kind, ModalKind::PopupMenu);
    }
    // An answer left in the queue means that the expected menu never took it, and it would then
    // answer the popup of a later case.
    EXPECT_EQ(QueuedModalAnswerCount(), 0u);
  }
}
}  // namespace
