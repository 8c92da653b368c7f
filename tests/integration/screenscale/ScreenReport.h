// What the game measures on one offscreen screen, written as lines of "name value ..." by a child process.
#pragma once

// Starts the toolkit on a 1920x1080 offscreen screen that reports `logicalDpi` and `devicePixelRatio`, plays up to
// the first moment of a game (the start panel, then the car, the jump button, the gauge and the first balloon)
// and prints the screen metrics, the game windows' sizes beside their pictures' sizes and the texts' sizes to
// standard output. Returns the process's exit status.
int RunScreenReport(int logicalDpi, int devicePixelRatio);
