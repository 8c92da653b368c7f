// The game's windows on a screen that changes under them: a new resolution, a monitor added or removed, another
// primary monitor. The start panel stands on the ground line as it is now; a game in progress keeps the ground
// margin it began with (a panel that comes or goes moves nothing until the next game) and moves as a whole.
#include "GameForms.h"
#include "MainSource.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Screen.h"

namespace {
// Every window of a game in progress that stands on its ground line.
Form* const StageWindows[] = {&frmYAMA, &FrmBG2, &frmStone, &frmGuage, &MainForm, &frmPlayer, &FrmTalkWindow};
// The course windows reach across the screen.
Form* const CourseWindows[] = {&frmYAMA, &FrmBG2, &frmStone};

void KeepStartPanelOnTheGround() {
  const double top = GetGroundLine() - frmStart.Height();
  if (frmStart.Left() != 0 || frmStart.Top() != top) frmStart.Move(0, top);
}

// The ground line moves with the bottom of the screen; everything on it moves by as much, the car in the air too.
void MoveStageWithTheScreen() {
  const auto groundLine = static_cast<std::int32_t>(Screen::Height()) - GroundMargin;
  const std::int32_t shift = groundLine - StageGroundLine;
  if (shift != 0) {
    StageGroundLine = groundLine;
    CarTop += shift;
    for (Form* window : StageWindows) {
      if (window->IsLoaded()) window->SetTop(window->Top() + shift);
    }
  }
  for (Form* course : CourseWindows) {
    if (course->IsLoaded() && course->Width() != Screen::Width()) course->SetWidth(Screen::Width());
  }
}
}  // namespace

void FollowTheScreen() {
  // A game is in progress from the stage's set-up until its windows are unloaded.
  const bool gameInProgress = MainForm.IsLoaded();
  Screen::KeepLeftEdge(gameInProgress);
  if (gameInProgress) {
    MoveStageWithTheScreen();
  } else if (frmStart.IsLoaded()) {
    KeepStartPanelOnTheGround();
  }
}
