// Writing a 32x32 16-colour icon (.ico) and a 32x32 two-colour cursor (.cur) from art grids.
#pragma once

#include <vector>

#include "ArtGrid.h"

// A 4-bit icon: palette entry 0 is black (what transparent pixels hold, so the screen shows through the mask),
// then the legend's colours. Throws std::runtime_error for more than 15 further colours.
std::vector<unsigned char> EncodeIcon(const ArtGrid& grid);

// A 1-bit cursor with palette black and white; every visible cell must be pure black or pure white.
// Throws std::runtime_error otherwise.
std::vector<unsigned char> EncodeCursor(const ArtGrid& grid, int hotX, int hotY);
