// The application object: start-up and shutdown of the toolkit, the title, the end request and events.
#pragma once

#include <functional>
#include <string>

// Starts the toolkit (window system connection, fonts, clock and modal seams). Returns false, after one clear
// line on stderr, when no display can be reached or its screen has no colours the game can draw in.
bool InitializeToolkit(int& argc, char** argv);
void ShutdownToolkit();

// Called inside event processing when the session asks the program to end (SIGTERM, SIGINT): open modal windows
// are closed, and the handler is called again on every later event processing until the program ends.
void SetEndRequestHandler(std::function<void()> handler);

// Whether a fullscreen window of another program covers the monitor the game plays on (the game then pauses).
bool ScreenCoveredByFullscreen();

namespace App {
std::string Title();
}  // namespace App

// Processes pending window events.
void DoEvents();

// Flushes window work to the window system.
void FlushWindowSystem();
