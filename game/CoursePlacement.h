// Where course pieces wait before they enter: the strip's end and the random places beyond it.
#pragma once

#include <cstdint>

#include "MainSource.h"

// The right end of the course strip, in twips: pieces beyond it are out of sight.
std::int32_t StripEnd();
// Where the fuel pump and the slow-down mark wait until they enter: one pixel beyond the strip.
std::int32_t ParkedX();
// 5 to 104 double widths of the piece beyond the strip, from one draw of Rnd.
std::int32_t FarBeyondStrip(const CoursePiece& piece);
// 0 to 9 half widths of the piece beyond the strip, from one draw of Rnd.
std::int32_t NearBeyondStrip(const CoursePiece& piece);
