// The screen as the forms see it: its size in twips and the twips-per-pixel factors.
#pragma once

namespace Screen {
double Width();   // twips
double Height();  // twips
double TwipsPerPixelX();
double TwipsPerPixelY();

// The game's left edge. While it is kept (a game in progress), a panel that comes or goes on the monitor's left
// moves nothing, as the ground line of a game stays where it was; the edge still follows the monitor itself.
// Released (the start panel), it follows the work area's left edge at once.
void KeepLeftEdge(bool keep);
bool LeftEdgeKept();
}  // namespace Screen
