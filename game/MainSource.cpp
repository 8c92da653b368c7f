// The startup procedure and the state-word loop with its fixed pacing.
#include "MainSource.h"

#include "GameForms.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/App.h"
#include "toolkit/FullscreenCover.h"
#include "toolkit/Random.h"
#include "toolkit/Screen.h"
#include "win32/Clock.h"

Boolean Running = False;
std::int32_t CourseWidthPx = 480;
std::int32_t GroundMargin = 0;
std::int32_t StageGroundLine = 0;

float JumpCharge = 0;
float VerticalSpeed = 0;
std::int32_t CarTop = 0;
std::int16_t AirCharge = 0;
std::int16_t AnimTick = 0;
std::array<std::int16_t, 4> CarFrameOffsets{};

std::int32_t RoadSpeed = 0;
std::int32_t TownSpeed = 0;
std::int32_t TreeSpeed = 0;
std::int32_t MountainSpeed = 0;
std::int32_t PumpSpeed = 0;
std::int32_t MarkSpeed = 0;
std::array<std::int32_t, 10> CloudSpeeds{};

std::int32_t Distance = 0;
std::int32_t Fuel = 0;

namespace {
// Every pass lets events run for 30 ms from its start, then sleeps another 30 ms.
constexpr DWORD EventWindowMs = 30;
constexpr DWORD PassSleepMs = 30;

void ShowStartPanel() {
  Running = False;
  frmStart.Move(0, GetGroundLine() - frmStart.Height());
  frmStart.Show();
  GameState = StateWord::OnStartPanel;
}

// The work of the first state word that matches, in the loop's fixed order; other words have none.
void DoStateWork(const std::string& state) {
  if (state == StateWord::ShowStartPanel) {
    ShowStartPanel();
  } else if (state == StateWord::NewGame) {
    AirChargeArmed = False;
    AirCharge = 0;
    GameState = StateWord::NextStage;
  } else if (state == StateWord::NextStage) {
    SetUpStage();
  } else if (state == StateWord::Driving) {
    Running = True;
    JumpCharge = 0;
  } else if (state == StateWord::Charging) {
    ChargeJump();
  } else if (state == StateWord::TakingOff) {
    TakeOff();
  } else if (state == StateWord::Flying) {
    FlightStep();
  } else if (state == StateWord::GameOver) {
    Running = False;
    UnloadGameWindows();
    GameState = StateWord::ShowStartPanel;
  }
}

// A fullscreen window that comes over the game's monitor pauses a running game, as the menu's pause does: the
// player is watching something else. The player resumes through the menu as usual. While it covers the monitor the
// game's windows are hidden (a compositing window manager paints them above it, whatever their stacking), and they
// come back when it goes, or when the game drives on: a game the player resumed is one to watch.
bool coveredByFullscreen = false;

void PauseUnderFullscreen() {
  const bool covered = ScreenCoveredByFullscreen();
  if (covered && !coveredByFullscreen && Running == True && GameState != StateWord::Paused) frmMenu.mstop_Click();
  coveredByFullscreen = covered;
  const bool driving = Running == True && GameState != StateWord::Paused;
  HoldWindowsUnderFullscreen(covered && !driving);
}

// The per-tick block: the course and the car advance, hits are handled, fuel is used, the gauge follows.
void RunTick() {
  MoveCourse();
  ReactToHit(TestCollision());
  EndTick();
  if (Fuel < 1) GameOver();
}
}  // namespace

void StartUp() {
  CarFrameOffsets = {0, 1, 0, 2};
  CloudSpeeds = {2, 1, 3, 1, 2, 2, 1, 3, 1, 2};
  GroundMargin = static_cast<std::int32_t>(Screen::Height()) - GetGroundLine();
  Randomize();
  CourseWidthPx = 480;
  AnimTick = 0;
  GameState = StateWord::ShowStartPanel;
}

bool RunGamePass() {
  if (GameState == StateWord::End) return false;
  const DWORD passStart = GetTickCount();
  const std::string state = GameState;
  DoStateWork(state);
  FollowTheScreen();
  PauseUnderFullscreen();
  if (GameState != StateWord::Paused && Running == True) RunTick();
  ProcessEventsThenSleep(passStart, EventWindowMs, PassSleepMs);
  return true;
}

void UnloadGameWindows() {
  MainForm.Unload();
  frmPlayer.Unload();
  frmGuage.Unload();
  frmStone.Unload();
  frmYAMA.Unload();
  FrmBG2.Unload();
}

void ReactToHit(CourseHit hit) {
  switch (hit) {
    case CourseHit::Nothing:
      break;
    case CourseHit::Stone:
      CrashOnStone(HitStone);
      break;
    case CourseHit::FuelPump:
      Refuel();
      break;
    case CourseHit::SlowMark:
      SlowDown();
      break;
  }
}

void Main() {
  StartUp();
  while (RunGamePass()) {
  }
  Form::UnloadAll();
}
