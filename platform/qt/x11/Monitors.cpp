// The X server's monitors from RandR (see Monitors.h).
#include "Monitors.h"

#include <xcb/randr.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "X11Connection.h"

namespace {
struct Monitor {
  PixelRect rect;
  bool primary = false;
  // Compares the primary flag as well as the edges, so handing the primary role to another monitor
  // counts as a change even when no monitor moves.
  bool operator==(const Monitor&) const = default;
};

bool HasMonitorList(xcb_connection_t* connection) {
  // The server is asked once, on the first call; later calls reuse that answer.
  static const bool supported = [connection] {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_randr_id);
    if (extension == nullptr || !extension->present) return false;
    xcb_randr_query_version_reply_t* version =
        xcb_randr_query_version_reply(connection, xcb_randr_query_version(connection, 1, 5), nullptr);
    // 1.4 fails, 1.5 and 2.0 pass; a query that got no reply counts as unsupported.
    const bool fiveOrLater = version != nullptr && (version->major_version > 1 ||
                                                    (version->major_version == 1 && version->minor_version >= 5));
    free(version);
    return fiveOrLater;
  }();
  return supported;
}

// One round trip; empty without RandR 1.5.
std::optional<std::vector<Monitor>> ListMonitors() {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || !HasMonitorList(connection)) return std::nullopt;
  // The final 1 asks for active monitors only. The reply is allocated by xcb and has to be freed
  // here once its monitors are copied out.
  xcb_randr_get_monitors_reply_t* reply =
      xcb_randr_get_monitors_reply(connection, xcb_randr_get_monitors(connection, X11Root(connection), 1), nullptr);
  if (reply == nullptr) return std::nullopt;
  std::vector<Monitor> monitors;
  for (xcb_randr_monitor_info_iterator_t it = xcb_randr_get_monitors_monitors_iterator(reply); it.rem > 0;
       xcb_randr_monitor_info_next(&it)) {
    const xcb_randr_monitor_info_t& info = *it.data;
    // Origin plus size gives the exclusive edges PixelRect wants: 1920 pixels wide at x 1920
    // becomes left 1920, right 3840.
    monitors.push_back({{info.x, info.y, info.x + info.width, info.y + info.height}, info.primary != 0});
  }
  free(reply);
  return monitors;
}

// What the last look found, shared by both functions below; no value means that the list could not
// be had, which differs from an empty list.
std::optional<std::vector<Monitor>> lastListed;
std::chrono::steady_clock::time_point lastLook;
constexpr std::chrono::seconds LookInterval{2};
}  // namespace

std::optional<PixelRect> X11PrimaryMonitor() {
  const std::optional<std::vector<Monitor>> monitors = ListMonitors();
  // Asking for the primary monitor counts as a look too, so a change already seen here is not
  // reported again below.
  lastListed = monitors;
  lastLook = std::chrono::steady_clock::now();
  if (!monitors || monitors->empty()) return std::nullopt;
  for (const Monitor& monitor : *monitors) {
    if (monitor.primary) return monitor.rect;
  }
  return monitors->front().rect;
}

bool X11MonitorsChangedSinceLastLook() {
  const auto now = std::chrono::steady_clock::now();
  // A change within the interval is not lost: `lastListed` stays as it was, and a later call
  // compares against it.
  if (now - lastLook < LookInterval) return false;
  lastLook = now;
  std::optional<std::vector<Monitor>> monitors = ListMonitors();
  const bool changed = monitors != lastListed;
  lastListed = std::move(monitors);
  return changed;
}
