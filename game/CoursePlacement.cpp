// Where course pieces wait before they enter: the stage set-up and the course step place them by the same rules.
#include "CoursePlacement.h"

#include "NumberRules.h"
#include "mod_RGN_UserFunction.h"
#include "toolkit/Random.h"

std::int32_t StripEnd() { return PixelToTwipsX(CourseWidthPx); }

std::int32_t ParkedX() { return PixelToTwipsX(CourseWidthPx + 1); }

std::int32_t FarBeyondStrip(const CoursePiece& piece) { return StripEnd() + Int(Rnd() * 100 + 5) * piece.Width * 2; }

std::int32_t NearBeyondStrip(const CoursePiece& piece) { return StripEnd() + (Int(Rnd() * 10) * piece.Width) / 2; }
