// The changed parts of a window's image gathered into a few rectangles that cover them, for the backend to send.
#pragma once

#include <vector>

#include "toolkit/PixelArea.h"

// A moving picture changes its window in thin slivers along its edges, and a region of them is cut by rows into
// dozens of rectangles a few pixels each; each sent as a request of its own costs the window system more than the
// pixels do. The image is what the window shows, so sending a pixel of it that did not change is harmless: two
// rectangles are sent as the one that bounds them when that sends at most PixelsWorthARequest pixels that neither
// held. Every pixel of `parts` lies in a rectangle of the result; the result has no more rectangles than `parts`,
// and may overlap (the pixels in two rectangles are sent twice, the same both times).
std::vector<PixelArea> CoveringAreas(const std::vector<PixelArea>& parts);

// What one request more costs, in pixels sent: a PutImage of a few pixels costs the X server about as much as one
// of a thousand (its request, clipping to the window's shape and damage), and sending a pixel costs 4 bytes.
constexpr long long PixelsWorthARequest = 1024;
