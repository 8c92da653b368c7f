// The work area of one monitor: the monitor less the panels' reserved edges (struts) that lie on it.
//
// X publishes one work area for the whole screen (_NET_WORKAREA), which cannot tell that a panel at the bottom of
// one monitor leaves the bottom of the other free. Panels announce their reserved edges per window instead
// (_NET_WM_STRUT_PARTIAL, or _NET_WM_STRUT for the whole edge), measured from the edges of the whole screen, and
// from those each monitor's own work area follows, the way window managers compute it for their own placement.
#pragma once

#include <cstdint>
#include <vector>

struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  bool operator==(const PixelRect&) const = default;
};

// A reserved edge in the order of _NET_WM_STRUT_PARTIAL: left, right, top, bottom widths, then the start and end
// (inclusive) of each along its edge: left_start_y, left_end_y, right_start_y, right_end_y, top_start_x,
// top_end_x, bottom_start_x, bottom_end_x. A four-value _NET_WM_STRUT reserves along the whole edge.
using Strut = std::vector<std::uint32_t>;

// Window managers with a panel of their own (fluxbox's toolbar, IceWM's taskbar) reserve its edge in the work area
// they publish for the whole screen (_NET_WORKAREA) without a strut on any window. The part of that work area's
// edges which the windows' struts do not explain is returned as a strut along the whole edge (empty when the
// struts explain it all): nothing tells on which monitor such a panel is.
Strut UnexplainedReservation(int screenWidth, int screenHeight, const std::vector<Strut>& struts,
                             const PixelRect& publishedWorkArea);

PixelRect MonitorWorkArea(const PixelRect& monitor, int screenWidth, int screenHeight,
                          const std::vector<Strut>& struts);
