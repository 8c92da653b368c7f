// The shaped-window library's facade: the only operations the rest of the program calls.
#pragma once

#include <cstdint>

#include "win32/Win32Types.h"

// Twips to pixels: both operands rounded half to even, quotient truncated toward zero.
std::int32_t TwipsToPixelX(double twips);
std::int32_t TwipsToPixelY(double twips);
// Pixels to twips: the product rounded half to even.
std::int32_t PixelToTwipsX(double pixels);
std::int32_t PixelToTwipsY(double pixels);

// The y in twips of the bottom of the usable screen area, just above the taskbar or panel.
std::int32_t GetGroundLine();

// Processes pending window events once, then sleeps for the given time rounded to whole milliseconds.
void WaitWithEvents(double milliseconds);
