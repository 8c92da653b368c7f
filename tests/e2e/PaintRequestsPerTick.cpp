// Counts the PutImage requests each course window and the car send the X server tick by tick while a game drives,
// through the backend's painting on X, and fails when a window that changed in a tick sent more than
// MostImagesPerWindowTick of them: a moving picture's slivers are gathered into the rectangle that bounds them
// (toolkit/CoveringAreas.h), so a window sends about one request for each picture that moved in it. Also fails
// when a course window hardly changed, which would count nothing. Runs with QT_QPA_PLATFORM=xcb inside x-session.sh.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "DrivingGame.h"
#include "FrmBG2.h"
#include "GameForms.h"
#include "MainSource.h"
#include "testing/PaintRequests.h"
#include "toolkit/App.h"
#include "win32/Clock.h"
#include "win32/MessageBox.h"

namespace {
// A tick's repaint of a window is about one request for each picture that moved in it, and the stones window holds
// up to about ten stones at a time (9 requests at most were counted); the other windows send 2 to 6. A request for
// each row of the banded region would be dozens: a bridge alone is 24 rows, a stone 11.
constexpr long long MostImagesPerWindowTick = 12;
constexpr int Ticks = 1000;

struct Counted {
  const char* name;
  Window& window;
  long long before = 0;
  long long most = 0;    // in one tick
  int changedTicks = 0;  // ticks in which it sent any
};

void HandTheDrawingOver() {
  for (int pass = 0; pass < 2; ++pass) {
    ProcessPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (!InitializeToolkit(argc, argv)) return 1;
  SetDefaultModalHandler([](const ModalRequest&) { return IDNO; });
  StartDrivingGame();
  HandTheDrawingOver();
  Counted windows[] = {{"scenery", frmYAMA}, {"bridge", FrmBG2}, {"stones", frmStone}, {"car", frmPlayer}};
  for (Counted& counted : windows) counted.before = ImagesSentToWindowSystem(counted.window);
  for (int tick = 0; tick < Ticks; ++tick) {
    MoveCourse();
    const CourseHit hit = TestCollision();
    EndTick();
    if (hit != CourseHit::Nothing) ReactToHit(hit);
    Fuel = 6000;  // the game never ends here
    HandTheDrawingOver();
    for (Counted& counted : windows) {
      const long long now = ImagesSentToWindowSystem(counted.window);
      const long long sent = now - counted.before;
      counted.before = now;
      counted.most = std::max(counted.most, sent);
      if (sent > 0) ++counted.changedTicks;
    }
  }
  int failures = 0;
  for (const Counted& counted : windows) {
    std::printf("%s: changed in %d of %d ticks, at most %lld PutImage requests in one\n", counted.name,
                counted.changedTicks, Ticks, counted.most);
    if (counted.most > MostImagesPerWindowTick) {
      std::printf("FAIL: the %s window sent %lld PutImage requests in one tick, more than %lld\n", counted.name,
                  counted.most, MostImagesPerWindowTick);
      ++failures;
    }
  }
  // The three course windows (the car's frames change less often), each of which must have been counted.
  for (int course = 0; course < 3; ++course) {
    if (windows[course].changedTicks < Ticks / 10) {
      std::printf("FAIL: the %s window changed in only %d of %d ticks: the course did not drive\n",
                  windows[course].name, windows[course].changedTicks, Ticks);
      ++failures;
    }
  }
  ShutdownToolkit();
  return failures == 0 ? 0 : 1;
}
