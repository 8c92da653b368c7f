// What the game tests read off the running game: the car's picture, the balloon's text, window outlines, and a
// hook that looks at the game at every event processing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "win32/Win32Types.h"

// The car window's ground position on the offscreen screen (ground line 16200, car 165 twips high).
constexpr double GroundLine = 16200;
constexpr double CarOnGround = GroundLine - 165;

// The picture (17-28) whose outline and painted pixels the car window shows now, or -1 for none of them.
int CarPicture();

// The text of the speech balloon on screen: the candidate whose width the balloon has, "" when no balloon is
// loaded, "?" for a balloon of another width.
std::string BalloonText();

// The window's outline in pixels, relative to the window (empty when it has no region).
std::vector<RECT> WindowRects(Window& window);

// Runs `look` inside every event processing of the game from now on, as long as it returns true. The virtual
// clock processes events at several points of one instant (the tick's canvas updates, a balloon, a wait), so
// the hook looks up to a fixed number of times per instant before it waits for the next millisecond.
void AtEveryEventProcessing(std::function<bool()> look);

// The flattened position of the popup menu item with `caption` in a request (the answer that chooses it).
int MenuPosition(const ModalRequest& request, const std::string& caption);

// A fixture that starts from the test fixture's fresh program and keeps every course piece away from the car,
// so that only what a test puts under the car touches it.
class PlayTest : public GameTest {
 protected:
  // Starts a game with `car` and keeps the course away from the car.
  void StartQuietGame(int car = 0);
  // Sends the stones and the bridge far beyond the strip (the two items start parked).
  static void KeepCourseAway();
  // Puts a piece on the stone window's ground row where the next tick's move of `speed` brings its snapped
  // position onto the car's Left.
  static void PlaceUnderCarForNextTick(CoursePiece& piece, std::int32_t speed);
  // Presses and releases the jump button between two passes, then runs the take-off pass.
  void TapJump();
  // Chooses the pause command through the jump button's popup menu, as a right click and a menu choice would.
  static void ChoosePauseFromMenu();
};
