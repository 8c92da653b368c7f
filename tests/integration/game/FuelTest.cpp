// Fuel in play: the tick that empties the tank, the crash on a stone, refuelling, the slow-down mark, and a
// pause taken while the game-over message is shown.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "GameProbes.h"
#include "mod_RGN_UserFunction.h"
#include "win32/Clock.h"

namespace {
struct Speeds {
  std::int32_t road, pump, mark, town, tree, mountain;
  std::array<std::int32_t, 10> clouds;
  bool operator==(const Speeds&) const = default;
};

Speeds CurrentSpeeds() { return {RoadSpeed, PumpSpeed, MarkSpeed, TownSpeed, TreeSpeed, MountainSpeed, CloudSpeeds}; }

Speeds ChangedBy(Speeds speeds, std::int32_t step) {
  for (std::int32_t* speed : {&speeds.road, &speeds.pump, &speeds.mark, &speeds.town, &speeds.tree, &speeds.mountain}) {
    *speed += step;
  }
  for (std::int32_t& cloud : speeds.clouds) cloud += step;
  return speeds;
}

// The balloon texts shown from now on, each time a different balloon appears.
std::shared_ptr<std::vector<std::string>> WatchBalloons() {
  auto seen = std::make_shared<std::vector<std::string>>();
  AtEveryEventProcessing([seen] {
    const std::string text = BalloonText();
    if (!text.empty() && (seen->empty() || seen->back() != text)) seen->push_back(text);
    return true;
  });
  return seen;
}

class FuelTest : public PlayTest {
 protected:
  // The prompt that the next game-over shows, with the fuel gauge as it read then.
  struct Prompt {
    int count = 0;
    std::string gauge;
  };
  std::shared_ptr<Prompt> AnswerThePrompt(int answer) {
    auto prompt = std::make_shared<Prompt>();
    QueueModalAnswer([prompt, answer](const ModalRequest&) {
      ++prompt->count;
      prompt->gauge = frmGuage.Label2().Caption();
      return answer;
    });
    return prompt;
  }
};

struct EmptyingCase {
  const char* how;
  std::function<void()> prepare;  // runs in "player", before the pass that must end the game
};

TEST_F(FuelTest, TheTickThatEmptiesTheTankEndsTheGame) {
  const EmptyingCase cases[] = {
      {"one unit left", [] { Fuel = 1; }},
      {"a crash with 900 left",
       [] {
         Fuel = 900;
         PlaceUnderCarForNextTick(Stones[4], RoadSpeed);
       }},
      {"a take-off that costs more than is left",
       [] {
         Fuel = 40;
         Click(MainForm.LabelUp());
       }},
  };
  StartQuietGame();
  for (const EmptyingCase& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_EQ(GameState, "player");
    c.prepare();
    const auto balloons = WatchBalloons();
    const auto prompt = AnswerThePrompt(IDYES);
    ASSERT_TRUE(RunPasses(1));
    ClearVirtualEvents();
    EXPECT_EQ(prompt->count, 1);
    EXPECT_EQ(prompt->gauge, "  00.0");
    EXPECT_EQ(Fuel, 0);
    EXPECT_EQ(*balloons, std::vector<std::string>{"Game is over."});
    ASSERT_TRUE(RunUntilState("player"));
    ASSERT_TRUE(RunPasses(1));
    KeepCourseAway();
  }
}

TEST_F(FuelTest, ACrashShowsTheCarUpsideDownForTwoSecondsAndSendsTheStoneBack) {
  StartQuietGame(1);
  PlaceUnderCarForNextTick(Stones[6], RoadSpeed);
  const std::int32_t fuelBefore = Fuel;
  // When each change of the car's picture was seen, in virtual time.
  struct Seen {
    DWORD at;
    int picture;
  };
  auto seen = std::make_shared<std::vector<Seen>>();
  AtEveryEventProcessing([seen] {
    const int picture = CarPicture();
    if (seen->empty() || seen->back().picture != picture) seen->push_back({GetTickCount(), picture});
    return true;
  });
  ASSERT_TRUE(RunPasses(1));
  ClearVirtualEvents();

  const auto crash = std::find_if(seen->begin(), seen->end(), [](const Seen& s) { return s.picture == 24; });
  ASSERT_NE(crash, seen->end()) << "the crash picture was never shown";
  ASSERT_NE(crash + 1, seen->end()) << "the crash picture stayed";
  EXPECT_EQ((crash + 1)->at - crash->at, 2000u);
  EXPECT_NE(CarPicture(), 24);
  EXPECT_EQ(Fuel, fuelBefore - 1000 - 1);

  // The stone waits out of sight at the strip's end and is back on the course one tick later.
  EXPECT_EQ(Stones[6].X, 7200);
  EXPECT_EQ(Stones[6].Y, 165);
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(Stones[6].X, 7190);
  EXPECT_EQ(Stones[6].Y, 0);
  const std::vector<RECT> outline = WindowRects(frmStone);
  EXPECT_TRUE(std::any_of(outline.begin(), outline.end(), [](const RECT& r) { return r.left >= 479 && r.top < 11; }))
      << "no stone is drawn at the strip's end";
  EXPECT_EQ(Fuel, fuelBefore - 1000 - 2);
}

TEST_F(FuelTest, RefuellingCountsUpInStepsOfFifteenAndSpeedsTheCourseUp) {
  struct Case {
    std::int32_t before;
    std::int32_t after;  // after the tick's 1 too
  };
  const Case cases[] = {
      {100, 100 + 201 * 15 - 1},  // all 201 steps, far from full
      {5990, 5990 + 15 - 1},      // one step, above full
      {5986, 5986 + 15 - 1},      // one step to just above full
      {5985, 5985 + 2 * 15 - 1},  // one step reaches 6000 exactly, which is not above full
  };
  StartQuietGame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    const Speeds speeds = CurrentSpeeds();
    Fuel = c.before;
    PlaceUnderCarForNextTick(FuelPump, PumpSpeed);
    const auto balloons = WatchBalloons();
    ASSERT_TRUE(RunPasses(1));
    ClearVirtualEvents();
    EXPECT_EQ(Fuel, c.after);
    EXPECT_EQ(*balloons, (std::vector<std::string>{"Gasoline is supplied with oil.", "Let's go."}));
    EXPECT_EQ(BalloonText(), "");
    EXPECT_EQ(CurrentSpeeds(), ChangedBy(speeds, +2));
    EXPECT_EQ(FuelPump.X, 7215);
    EXPECT_EQ(FuelPump.Y, 330);
  }
}

TEST_F(FuelTest, TheSlowDownMarkNeverSlowsTheCourseBelowItsStart) {
  StartQuietGame();
  const Speeds start = CurrentSpeeds();
  struct Case {
    const char* when;
    int refuels;          // taken just before the mark
    std::int32_t offset;  // the speeds after the mark, relative to the game's start
  };
  const Case cases[] = {{"before any refuel", 0, 0}, {"after a refuel", 1, 0}, {"after two more refuels", 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    for (int i = 0; i < c.refuels; ++i) {
      PlaceUnderCarForNextTick(FuelPump, PumpSpeed);
      ASSERT_TRUE(RunPasses(1));
    }
    PlaceUnderCarForNextTick(SlowMark, MarkSpeed);
    const auto balloons = WatchBalloons();
    ASSERT_TRUE(RunPasses(1));
    ClearVirtualEvents();
    EXPECT_EQ(*balloons, (std::vector<std::string>{"Speed down.", "Let's go."}));
    EXPECT_EQ(CurrentSpeeds(), ChangedBy(start, c.offset));
    EXPECT_EQ(SlowMark.X, 7650);  // 510 pixels
    EXPECT_EQ(SlowMark.Y, 330);
  }
}

TEST_F(FuelTest, APauseDuringTheGameOverMessageKeepsItsBalloonWhileThePromptIsShown) {
  StartQuietGame();
  Fuel = 1;
  std::string balloonAtPrompt;
  std::string stateAtPrompt;
  bool balloonVisible = false;
  AtEveryEventProcessing([&] {
    if (BalloonText() != "Game is over.") return true;
    ChoosePauseFromMenu();
    QueueModalAnswer([&](const ModalRequest&) {
      balloonAtPrompt = BalloonText();
      balloonVisible = FrmTalkWindow.IsLoaded() && FrmTalkWindow.Visible();
      stateAtPrompt = GameState;
      return IDNO;
    });
    return false;
  });
  ASSERT_TRUE(RunPasses(1));
  EXPECT_EQ(stateAtPrompt, "wait");
  EXPECT_EQ(balloonAtPrompt, "休憩中・・・");
  EXPECT_TRUE(balloonVisible);
  EXPECT_EQ(GameState, "game-over");
}
}  // namespace
