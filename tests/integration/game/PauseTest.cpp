// Pauses taken while a timed message is shown: the pause holds, its notice stays, resuming drives on.
#include <functional>

#include "GameProbes.h"

namespace {
constexpr const char* PauseNotice = "休憩中・・・";

class PauseTest : public PlayTest {
 protected:
  // Chooses the pause command once, at the first event processing at which the balloon reads `text`.
  static void PauseWhenTheBalloonReads(const std::string& text) {
    // Returning true keeps the check in place for the next event processing, and returning false
    // ends it, so the pause command is chosen a single time even if the same text shows again
    // later.
    AtEveryEventProcessing([text] {
      if (BalloonText() != text) return true;
      ChoosePauseFromMenu();
      return false;
    });
  }

  // The game stays paused with the notice showing, the course and the figures standing still.
  void ExpectHeldPause() {
    const std::int32_t distance = Distance;
    const std::int32_t fuel = Fuel;
    for (int pass = 0; pass < 40; ++pass) {
      // Passes run one at a time so that a pause that slips, even for a single pass, is caught
      // with its number.
      ASSERT_TRUE(RunPasses(1));
      ASSERT_EQ(GameState, "wait") << "pass " << pass;
      ASSERT_EQ(BalloonText(), PauseNotice) << "pass " << pass;
    }
    EXPECT_EQ(Distance, distance);
    EXPECT_EQ(Fuel, fuel);
  }

  void ResumeAndExpectDriving() {
    // The same menu command pauses and resumes. The state and the empty balloon are checked before
    // another pass runs, so the command itself must restore them.
    ChoosePauseFromMenu();
    EXPECT_EQ(GameState, "player");
    EXPECT_EQ(BalloonText(), "");
    const std::int32_t distance = Distance;
    ASSERT_TRUE(RunPasses(3));
    EXPECT_GT(Distance, distance);
  }
};

TEST_F(PauseTest, APauseDuringTheGreetingHoldsUntilTheGameIsResumed) {
  ASSERT_TRUE(RunUntilState("start-wait"));
  // Set before the click, because the greeting shows during the passes that the click leads to.
  PauseWhenTheBalloonReads("Let's go.");
  Click(frmStart.Label1(0));
  ASSERT_TRUE(RunUntilState("wait", 3));
  EXPECT_EQ(SavedState, "player") << "resuming starts the drive, not a second set-up";
  ExpectHeldPause();
  EXPECT_EQ(Distance, 0);
  ResumeAndExpectDriving();
}

struct MessageCase {
  const char* name;
  CoursePiece* piece;
  // A pointer, since the cases are built before the game is started up; the test reads the speed
  // only when it places the piece.
  const std::int32_t* speed;
  const char* pausedDuring;
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class PauseDuringAReaction : public PauseTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(PauseDuringAReaction, ShowsThePauseNoticeUntilResumedAndNotTheMessageThatFollows) {
  const MessageCase& c = GetParam();
  StartQuietGame();
  Fuel = 3000;
  PlaceUnderCarForNextTick(*c.piece, *c.speed);
  PauseWhenTheBalloonReads(c.pausedDuring);
  // The message, the pause command and the notice that replaces the message all fall within this
  // one pass.
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "wait");
  EXPECT_EQ(SavedState, "player");
  EXPECT_EQ(BalloonText(), PauseNotice);
  ExpectHeldPause();
  ResumeAndExpectDriving();
}

// In the third case the refuel text comes first and is passed over, so the pause lands on the
// greeting after it.
INSTANTIATE_TEST_SUITE_P(Reactions, PauseDuringAReaction,
                         testing::Values(MessageCase{"TheRefuel", &FuelPump, &PumpSpeed,
                                                     "Gasoline is supplied with oil."},
                                         MessageCase{"TheSlowDown", &SlowMark, &MarkSpeed, "Speed down."},
                                         MessageCase{"TheGreetingAfterARefuel", &FuelPump, &PumpSpeed, "Let's go."}),
                         [](const auto& tested) { return std::string(tested.param.name); });

TEST_F(PauseTest, APauseDuringTheLastMessageEndsWithTheGame) {
  StartQuietGame();
  // So little fuel is left that the next pass runs out and shows the last message.
  Fuel = 1;
  AtEveryEventProcessing([] {
    if (BalloonText() != "Game is over.") return true;
    ChoosePauseFromMenu();
    // Queued ahead of the question whether to drive on; answering no ends the game, and
    // "game-over" replaces the pause's "wait".
    AnswerNextMessageBox(IDNO);
    return false;
  });
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(GameState, "game-over");
  EXPECT_FALSE(FrmTalkWindow.IsLoaded()) << "no pause notice is left over the start panel";
  // Two passes are enough: "game-over" leads to "start-dlg", and that to "start-wait".
  ASSERT_TRUE(RunUntilState("start-wait", 3));
  EXPECT_FALSE(FrmTalkWindow.IsLoaded());
}
}  // namespace
