// An hour of random play on the offscreen screen in virtual time: the game never crashes, the state word is
// always one of the eleven words, and the live graphics objects are the same at every equivalent moment.
#include <initializer_list>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "GameTestSupport.h"
#include "RandomPlayer.h"
#include "win32/Clock.h"
#include "win32/GdiObjects.h"

namespace {

// 60,000 ticks at 60 ms a pass are an hour of play.
constexpr int Ticks = 60000;
constexpr int MaxPasses = 4 * Ticks;
constexpr unsigned PlayerSeed = 7319;
constexpr DWORD WatchIntervalMs = 15;

const std::set<std::string> StateWords = {"start-dlg", "start-wait", "start", "next-stage", "player", "player-down",
                                          "player-up", "moving",     "wait",  "game-over",  "end"};

// The forms loaded now, by name. The probe window of the collision test stays loaded (hidden) once a game has
// used it, and its region counts among the live objects, so only moments with the same forms loaded compare.
std::string LoadedForms() {
  std::string names;
  for (Form* form : std::initializer_list<Form*>{&frmStart, &MainForm, &frmPlayer, &frmGuage, &frmStone, &frmYAMA,
                                                 &FrmBG2, &FrmTalkWindow, &FrmDummy, &frmMenu, &frm_Version}) {
    if (form->IsLoaded()) names += (names.empty() ? "" : ", ") + form->Design().Name;
  }
  return names;
}

// Live graphics objects at one kind of moment, compared with the first such moment with the same forms loaded.
class Checkpoint {
 public:
  explicit Checkpoint(const char* name) : name_(name) {}
  // Returns whether an earlier moment with the same forms loaded was there to compare with.
  bool Take(int pass) {
    const std::size_t now = LiveGdiObjectCount();
    const auto [first, isNew] = first_.emplace(LoadedForms(), now);
    ++taken_;
    EXPECT_EQ(now, first->second) << name_ << " at pass " << pass << " with " << first->first;
    return !isNew;
  }
  int Taken() const { return taken_; }
  std::string Summary() const {
    std::string text;
    for (const auto& [forms, count] : first_) text += std::to_string(count) + " with " + forms + "; ";
    if (!text.empty()) text.resize(text.size() - 2);
    return text;
  }

 private:
  const char* name_;
  std::map<std::string, std::size_t> first_;
  int taken_ = 0;
};

class SoakTest : public GameTest {
 protected:
  // Keeps one answer to the game-over prompt queued, alternating Yes and No.
  void KeepPromptAnswered() {
    if (QueuedModalAnswerCount() > 0) return;
    const bool yes = nextYes_;
    nextYes_ = !nextYes_;
    QueueModalAnswer([this, yes](const ModalRequest& request) {
      EXPECT_EQ(request.kind, ModalKind::MessageBox);
      EXPECT_NE(request.text.find("続けてドライブします？"), std::string::npos) << request.text;
      ++(yes ? yes_ : no_);
      return yes ? IDYES : IDNO;
    });
  }

  // Looks at the state words inside the game's event processing too, where the handlers change them.
  void WatchStateWords() {
    auto watch = std::make_shared<std::function<void()>>();
    *watch = [this, weak = std::weak_ptr<std::function<void()>>(watch)] {
      CheckStateWords("during event processing");
      if (auto self = weak.lock()) ScheduleVirtualEvent(GetTickCount() + WatchIntervalMs, [self] { (*self)(); });
    };
    ScheduleVirtualEvent(GetTickCount(), [watch] { (*watch)(); });
  }

  void CheckStateWords(const char* where) {
    if (!StateWords.contains(GameState)) ADD_FAILURE() << "state word \"" << GameState << "\" " << where;
    if (!SavedState.empty() && !StateWords.contains(SavedState)) {
      ADD_FAILURE() << "saved state word \"" << SavedState << "\" " << where;
    }
  }

  int yes_ = 0;
  int no_ = 0;
  bool nextYes_ = true;
};

TEST_F(SoakTest, AnHourOfRandomPlayKeepsTheGameSound) {
  const std::size_t beforeAnyForm = LiveGdiObjectCount();
  RandomPlayer player(PlayerSeed);
  Checkpoint gameStart("first pass of a game");
  Checkpoint startPanel("start panel after a game");
  WatchStateWords();

  int ticks = 0, pass = 0, games = 0;
  std::string previous;
  for (; ticks < Ticks && pass < MaxPasses; ++pass) {
    KeepPromptAnswered();
    player.PlanNextPass();
    const std::string began = GameState;
    const std::int32_t distance = Distance;
    ASSERT_TRUE(RunGamePass()) << "the loop ended at pass " << pass;
    CheckStateWords("after a pass");
    if (Distance == distance + 1) ++ticks;
    // Equivalent moments: the first ticking pass of each game and the start panel after a game, each without
    // a balloon on screen (a pause balloon may outlive the game it was opened in).
    if (!FrmTalkWindow.IsLoaded() && began == "player" && previous == "next-stage") {
      ++games;
      gameStart.Take(pass);
    }
    if (!FrmTalkWindow.IsLoaded() && began == "start-dlg" && games > 0) startPanel.Take(pass);
    previous = began;
  }
  ASSERT_EQ(ticks, Ticks) << "the game stood still for too long";

  // The same two moments once more, reached by hand, then the program's end.
  ClearVirtualEvents();
  WatchStateWords();
  if (GameState == "wait") frmMenu.mstop_Click();
  if (MainForm.IsLoaded()) frmMenu.mend_Click();
  ASSERT_TRUE(RunUntilState("start-wait"));
  ASSERT_FALSE(FrmTalkWindow.IsLoaded());
  EXPECT_TRUE(startPanel.Take(pass));
  Click(frmStart.Label1(0));
  ASSERT_TRUE(RunUntilState("player"));
  ASSERT_TRUE(RunPasses(1));
  EXPECT_TRUE(gameStart.Take(pass));
  // Without the probe window the game is where the first game was after its set-up.
  FrmDummy.Unload();
  EXPECT_TRUE(gameStart.Take(pass)) << "no earlier game started with " << LoadedForms();
  frmMenu.mend_Click();
  ASSERT_TRUE(RunUntilState("start-wait"));
  Click(frmStart.Label2());
  EXPECT_FALSE(RunGamePass()) << "the exit button did not end the loop";
  Form::UnloadAll();
  EXPECT_EQ(LiveGdiObjectCount(), beforeAnyForm) << "graphics objects left after every form was unloaded";

  // The hour exercised what it is meant to: both answers, pauses, ends of game, restarts, jumps.
  const RandomPlayer::Counts& done = player.Done();
  EXPECT_GT(yes_, 0);
  EXPECT_GT(no_, 0);
  EXPECT_GT(done.pauses, 0);
  EXPECT_GT(done.ends, 0);
  EXPECT_GT(gameStart.Taken(), 2);
  std::cout << ticks << " ticks in " << pass << " passes, " << (GetTickCount() - 100000) / 1000
            << " s of virtual time, " << games << " games; prompts answered " << yes_ << " Yes, " << no_ << " No; "
            << done.starts << " starts from the panel, " << done.pauses << " pauses, " << done.resumes << " resumes, "
            << done.ends << " ends of game, " << done.presses << " presses, " << done.releases << " releases, "
            << done.topUps << " fuel top-ups\n"
            << "graphics objects at the first pass of a game: " << gameStart.Summary() << "\n"
            << "graphics objects at the start panel: " << startPanel.Summary() << "\n";
}

}  // namespace
