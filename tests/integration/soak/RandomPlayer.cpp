// The random player's choices. Each action checks the game again when it arrives, because a message or a
// game-over prompt may have changed the state since it was planned.
#include "RandomPlayer.h"

#include "GameForms.h"
#include "MainSource.h"
#include "testing/VirtualClock.h"
#include "win32/Clock.h"

namespace {
// Per-pass chances, chosen so that an hour holds a few dozen games, pauses and complete jumps of every length.
constexpr double PressChance = 1.0 / 20;
constexpr double ReleaseChance = 1.0 / 6;
constexpr double PauseChance = 1.0 / 1500;
constexpr double EndGameChance = 1.0 / 8000;
// A full tank now and then keeps most games going well past one tank; games still run dry between top-ups.
constexpr double TopUpChance = 1.0 / 500;
constexpr std::int32_t HighFuel = 6000;

bool InGame() { return MainForm.IsLoaded(); }
}  // namespace

bool RandomPlayer::Chance(double probability) { return std::bernoulli_distribution(probability)(random_); }

int RandomPlayer::Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

void RandomPlayer::Deliver(std::function<void()> action) {
  ScheduleVirtualEvent(GetTickCount() + static_cast<DWORD>(Between(0, 59)), std::move(action));
}

void RandomPlayer::PlanNextPass() {
  if (GameState == "start-wait") {
    PlanStartPanel();
  } else if (GameState == "wait") {
    PlanPause();
  } else if (InGame()) {
    PlanGame();
  }
}

void RandomPlayer::PlanStartPanel() {
  buttonDown_ = false;
  if (passesAtPanel_ == 0) passesAtPanel_ = Between(1, 40);
  if (--passesAtPanel_ > 0) return;
  const int car = Between(0, 2);
  Deliver([this, car] {
    if (GameState != "start-wait") return;
    Label& label = frmStart.Label1(car);
    label.DeliverMouseDown(1, 0, 0, 0);
    label.DeliverMouseUp(1, 0, 0, 0);
    ++done_.starts;
  });
}

void RandomPlayer::PlanPause() {
  if (passesPaused_ == 0) passesPaused_ = Between(1, 120);
  // The game ignores presses and releases during a pause; the player makes them anyway.
  PlanButton();
  if (--passesPaused_ > 0) return;
  Deliver([this] {
    if (GameState != "wait") return;
    frmMenu.mstop_Click();
    ++done_.resumes;
  });
}

void RandomPlayer::PlanGame() {
  if (Running == True && Chance(TopUpChance)) {
    Fuel = HighFuel;
    ++done_.topUps;
  }
  if (Chance(PauseChance)) {
    Deliver([this] {
      if (!InGame() || GameState == "wait") return;
      frmMenu.mstop_Click();
      ++done_.pauses;
    });
  }
  if (Chance(EndGameChance)) {
    Deliver([this] {
      if (!InGame()) return;
      frmMenu.mend_Click();
      ++done_.ends;
    });
  }
  PlanButton();
}

void RandomPlayer::PlanButton() {
  const bool press = !buttonDown_ && Chance(PressChance);
  const bool release = buttonDown_ && Chance(ReleaseChance);
  if (!press && !release) return;
  buttonDown_ = press;
  Deliver([this, press] {
    if (!InGame()) return;
    Label& button = MainForm.LabelUp();
    if (press) {
      button.DeliverMouseDown(1, 0, 0, 0);
      ++done_.presses;
    } else {
      button.DeliverMouseUp(1, 0, 0, 0);
      ++done_.releases;
    }
  });
}
