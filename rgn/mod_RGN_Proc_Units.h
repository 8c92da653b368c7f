// The core's screen units: twips to pixels and back at the screen's factors, and the ground line in twips.
#pragma once

#include <cstdint>

namespace mod_RGN_Proc {

// Twips to pixels: both operands rounded half to even, quotient truncated toward zero.
std::int32_t TwipsToPixelX(double twips);
std::int32_t TwipsToPixelY(double twips);
// Pixels to twips: the product rounded half to even.
std::int32_t PixelToTwipsX(double pixels);
std::int32_t PixelToTwipsY(double pixels);

// The y in twips of the bottom of the usable screen area, just above the taskbar or panel.
std::int32_t GetGroundLine();

}  // namespace mod_RGN_Proc
