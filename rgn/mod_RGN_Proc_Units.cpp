// Screen units from the screen metrics: the twips-pixel conversions and the ground line.
#include "mod_RGN_Proc_Units.h"

#include "NumberRules.h"
#include "win32/SystemMetrics.h"

namespace mod_RGN_Proc {

// Every conversion asks for the screen metrics anew and keeps no factor between calls; at 15 twips
// per pixel, 29 twips give 1 pixel and -29 give -1, so going to pixels and back can lose part of a
// pixel.
std::int32_t TwipsToPixelX(double twips) { return IntegerDivide(twips, CurrentScreenMetrics().twipsPerPixelX); }

std::int32_t TwipsToPixelY(double twips) { return IntegerDivide(twips, CurrentScreenMetrics().twipsPerPixelY); }

std::int32_t PixelToTwipsX(double pixels) {
  return static_cast<std::int32_t>(RoundHalfEven(CurrentScreenMetrics().twipsPerPixelX * pixels));
}

std::int32_t PixelToTwipsY(double pixels) {
  return static_cast<std::int32_t>(RoundHalfEven(CurrentScreenMetrics().twipsPerPixelY * pixels));
}

std::int32_t GetGroundLine() {
  // The full-screen client height leaves out the title bar, so the caption height is added back.
  const double rows = GetSystemMetrics(SM_CYFULLSCREEN) + GetSystemMetrics(SM_CYCAPTION);
  return static_cast<std::int32_t>(RoundHalfEven(CurrentScreenMetrics().twipsPerPixelY * rows));
}

}  // namespace mod_RGN_Proc
