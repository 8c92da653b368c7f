// The application object: start-up of the toolkit, the executable's folder and name, the title, events.
#pragma once

#include <functional>
#include <string>

// Starts the toolkit (window system connection, fonts, clock and modal seams). Returns false, after one clear
// line on stderr, when no display can be reached.
bool InitializeToolkit(int& argc, char** argv);
void ShutdownToolkit();

// Called inside event processing when the session asks the program to end (SIGTERM, SIGINT): open modal windows
// are closed, and the handler is called again on every later event processing until the program ends.
void SetEndRequestHandler(std::function<void()> handler);

// Whether a fullscreen window of another program covers the monitor the game plays on (the game then pauses).
bool ScreenCoveredByFullscreen();

namespace App {
std::string Path();     // the executable's folder
std::string EXEName();  // the executable's base name
std::string Title();
}  // namespace App

// Processes pending window events.
void DoEvents();

// Flushes window work to the window system.
void FlushWindowSystem();

// Starts the toolkit on an offscreen screen of the given size at 96 dpi, for tests: no display needed, window
// system chatter about unsupported window masks is silenced. A test of high-DPI desktops passes the DPI that the
// platform reports (144 on a 150 % desktop, from which Qt derives its device scale) or a device pixel ratio that
// the platform itself applies; the defaults are an ordinary 100 % screen.
bool InitializeToolkitOffscreen(int widthPx, int heightPx, int logicalDpi = 96, int devicePixelRatio = 1);
