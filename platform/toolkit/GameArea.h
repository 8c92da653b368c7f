// Where the game plays: from the primary monitor and its own work area, the origin of the game's coordinates, the
// extent of the screen it reports, and its ground line. One rule for every backend.
#pragma once

#include <optional>

// A rectangle of the screen; `right` and `bottom` lie just outside it.
struct ScreenRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const ScreenRect&) const = default;
};

struct GameArea {
  // Where the game's (0, 0) lies on the screen: the left edge of the work area, so that a panel on the monitor's
  // left is never covered, and the monitor's top, from which the ground line is measured.
  int originX = 0, originY = 0;
  // The screen as the game sees it from its origin: to the monitor's right and bottom edges.
  int widthPx = 0, heightPx = 0;
  // The ground line, from the origin: the bottom of the work area (the top of a bottom panel).
  int workAreaBottomPx = 0;
  bool operator==(const GameArea&) const = default;
};

// The game's area on `monitor` with the work area `workArea` (which the monitor holds; a work area that reaches
// outside it is cut to it). With `keptLeftInset`, the origin stays that far right of the monitor's left edge,
// whatever the work area's left edge is now: a game in progress keeps its left edge when a left panel comes or goes.
GameArea GameAreaOn(const ScreenRect& monitor, const ScreenRect& workArea, std::optional<int> keptLeftInset = {});
