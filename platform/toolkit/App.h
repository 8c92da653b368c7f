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
// system chatter about unsupported window masks is silenced.
bool InitializeToolkitOffscreen(int widthPx, int heightPx);
