// Starting the toolkit on an offscreen screen, for tests and benchmarks that need no display.
#pragma once

// Starts the toolkit on an offscreen screen of the given size at 96 dpi: no display needed, window system chatter
// about unsupported window masks is silenced. A test of high-DPI desktops passes the DPI that the platform reports
// (144 on a 150 % desktop, from which Qt derives its device scale) or a device pixel ratio that the platform itself
// applies; the defaults are an ordinary 100 % screen. ShutdownToolkit ends it.
bool InitializeToolkitOffscreen(int widthPx, int heightPx, int logicalDpi = 96, int devicePixelRatio = 1);
