// Each strut is a band along one edge of the screen; where the band reaches into the monitor, the monitor's work
// area ends at the band.
#include "StrutWorkArea.h"

#include <algorithm>
#include <limits>

namespace {
// Whether the inclusive range [start, end] meets the half-open range [from, to).
bool Meets(std::int64_t start, std::int64_t end, int from, int to) { return start < to && end >= from; }
}  // namespace

Strut UnexplainedReservation(int screenWidth, int screenHeight, const std::vector<Strut>& struts,
                             const PixelRect& published) {
  // What the struts alone reserve on each edge of the screen, as a window manager adds them up.
  std::int64_t left = 0, right = 0, top = 0, bottom = 0;
  for (const Strut& strut : struts) {
    if (strut.size() != 4 && strut.size() < 12) continue;
    left = std::max<std::int64_t>(left, strut[0]);
    right = std::max<std::int64_t>(right, strut[1]);
    top = std::max<std::int64_t>(top, strut[2]);
    bottom = std::max<std::int64_t>(bottom, strut[3]);
  }
  if (published.left >= published.right || published.top >= published.bottom) return {};
  const std::int64_t reservedLeft = published.left;
  const std::int64_t reservedRight = screenWidth - static_cast<std::int64_t>(published.right);
  const std::int64_t reservedTop = published.top;
  const std::int64_t reservedBottom = screenHeight - static_cast<std::int64_t>(published.bottom);
  auto extra = [](std::int64_t reserved, std::int64_t explained) {
    return static_cast<std::uint32_t>(reserved > explained ? reserved : 0);
  };
  Strut unexplained{extra(reservedLeft, left), extra(reservedRight, right), extra(reservedTop, top),
                    extra(reservedBottom, bottom)};
  if (unexplained == Strut{0, 0, 0, 0}) return {};
  return unexplained;
}

PixelRect MonitorWorkArea(const PixelRect& monitor, int screenWidth, int screenHeight,
                          const std::vector<Strut>& struts) {
  PixelRect area = monitor;
  for (const Strut& strut : struts) {
    if (strut.size() != 4 && strut.size() < 12) continue;
    constexpr std::int64_t Whole = std::numeric_limits<std::int32_t>::max();
    const bool partial = strut.size() >= 12;
    auto along = [&](int index) { return partial ? static_cast<std::int64_t>(strut[index]) : (index % 2 ? Whole : 0); };
    const std::int64_t left = strut[0], right = strut[1], top = strut[2], bottom = strut[3];
    if (left > monitor.left && left < monitor.right && Meets(along(4), along(5), monitor.top, monitor.bottom)) {
      area.left = std::max<std::int64_t>(area.left, left);
    }
    const std::int64_t rightEdge = screenWidth - right;
    if (right > 0 && rightEdge < monitor.right && rightEdge > monitor.left &&
        Meets(along(6), along(7), monitor.top, monitor.bottom)) {
      area.right = std::min<std::int64_t>(area.right, rightEdge);
    }
    if (top > monitor.top && top < monitor.bottom && Meets(along(8), along(9), monitor.left, monitor.right)) {
      area.top = std::max<std::int64_t>(area.top, top);
    }
    const std::int64_t bottomEdge = screenHeight - bottom;
    if (bottom > 0 && bottomEdge < monitor.bottom && bottomEdge > monitor.top &&
        Meets(along(10), along(11), monitor.left, monitor.right)) {
      area.bottom = std::min<std::int64_t>(area.bottom, bottomEdge);
    }
  }
  // Struts that would leave nothing of the monitor are ignored rather than leave the game no room.
  if (area.left >= area.right || area.top >= area.bottom) return monitor;
  return area;
}
