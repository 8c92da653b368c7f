// The screen as the forms see it: its size in twips and the twips-per-pixel factors.
#pragma once

namespace Screen {
double Width();   // twips
double Height();  // twips
double TwipsPerPixelX();
double TwipsPerPixelY();
}  // namespace Screen
