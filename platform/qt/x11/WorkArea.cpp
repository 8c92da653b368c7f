// The primary monitor's work area on X11, from the struts of the panels on it (see StrutWorkArea.h).
#include <QScreen>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "QtInternal.h"
#include "StrutWorkArea.h"
#include "X11Connection.h"

namespace {
std::vector<xcb_window_t> ChildrenOf(xcb_connection_t* connection, xcb_query_tree_cookie_t cookie) {
  std::vector<xcb_window_t> children;
  if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, cookie, nullptr)) {
    const xcb_window_t* list = xcb_query_tree_children(tree);
    children.assign(list, list + xcb_query_tree_children_length(tree));
    free(tree);
  }
  return children;
}

// Every window that may reserve an edge: the window manager's clients, the root's children (panels without a window
// manager) and their children (panels in a window manager's frames; i3 frames its docks and lists them nowhere).
// A window found twice only counts twice, which changes nothing.
std::vector<xcb_window_t> StrutCandidates(xcb_connection_t* connection, xcb_window_t root) {
  std::vector<xcb_window_t> windows = ChildrenOf(connection, xcb_query_tree(connection, root));
  const std::vector<std::uint32_t> clients =
      X11CardinalProperty(connection, root, X11Atom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW);
  std::vector<xcb_query_tree_cookie_t> frames;
  frames.reserve(windows.size());
  for (xcb_window_t window : windows) frames.push_back(xcb_query_tree(connection, window));
  for (xcb_query_tree_cookie_t frame : frames) {
    const std::vector<xcb_window_t> inside = ChildrenOf(connection, frame);
    windows.insert(windows.end(), inside.begin(), inside.end());
  }
  windows.insert(windows.end(), clients.begin(), clients.end());
  return windows;
}

std::vector<Strut> ReadStruts(xcb_connection_t* connection, xcb_window_t root) {
  const xcb_atom_t partialAtom = X11Atom(connection, "_NET_WM_STRUT_PARTIAL");
  const xcb_atom_t strutAtom = X11Atom(connection, "_NET_WM_STRUT");
  const std::vector<xcb_window_t> windows = StrutCandidates(connection, root);
  // All requests go out before the first reply is read: one round trip for the lot.
  struct Pending {
    xcb_get_window_attributes_cookie_t attributes;
    xcb_get_property_cookie_t partial, whole;
  };
  std::vector<Pending> pending;
  pending.reserve(windows.size());
  for (xcb_window_t window : windows) {
    pending.push_back({xcb_get_window_attributes(connection, window),
                       xcb_get_property(connection, 0, window, partialAtom, XCB_ATOM_CARDINAL, 0, 12),
                       xcb_get_property(connection, 0, window, strutAtom, XCB_ATOM_CARDINAL, 0, 4)});
  }
  auto values = [connection](xcb_get_property_cookie_t cookie) {
    Strut strut;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr)) {
      if (reply->format == 32 && reply->type == XCB_ATOM_CARDINAL) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        strut.assign(data, data + xcb_get_property_value_length(reply) / 4);
      }
      free(reply);
    }
    return strut;
  };
  std::vector<Strut> struts;
  for (const Pending& request : pending) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, request.attributes, nullptr);
    // A hidden panel reserves nothing.
    const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    Strut partial = values(request.partial);
    Strut whole = values(request.whole);
    if (!viewable) continue;
    if (partial.size() >= 12) {
      struts.push_back(std::move(partial));
    } else if (whole.size() >= 4) {
      whole.resize(4);
      struts.push_back(std::move(whole));
    }
  }
  return struts;
}
// The work area the window manager publishes for the current desktop, one rectangle for the whole screen.
std::optional<PixelRect> PublishedWorkArea(xcb_connection_t* connection, xcb_window_t root) {
  const std::vector<std::uint32_t> areas =
      X11CardinalProperty(connection, root, X11Atom(connection, "_NET_WORKAREA"), XCB_ATOM_CARDINAL);
  const std::vector<std::uint32_t> current =
      X11CardinalProperty(connection, root, X11Atom(connection, "_NET_CURRENT_DESKTOP"), XCB_ATOM_CARDINAL);
  std::size_t desktop = current.empty() ? 0 : current.front();
  if (areas.size() < 4 * (desktop + 1)) desktop = 0;
  if (areas.size() < 4) return std::nullopt;
  const auto* area = &areas[4 * desktop];
  return PixelRect{static_cast<int>(area[0]), static_cast<int>(area[1]), static_cast<int>(area[0] + area[2]),
                   static_cast<int>(area[1] + area[3])};
}
}  // namespace

std::optional<QRect> X11WorkArea(const PixelRect& monitor, double scale) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return std::nullopt;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // The root window's size as it is now: the connection's set-up tells the size it had when the game started, and
  // a new resolution changes it. Struts are measured from the root's edges.
  xcb_get_geometry_reply_t* rootGeometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, root), nullptr);
  if (rootGeometry == nullptr) return std::nullopt;
  const int rootWidth = rootGeometry->width;
  const int rootHeight = rootGeometry->height;
  free(rootGeometry);
  // Qt keeps a screen's top-left corner in device pixels and divides only its size by the scale.
  const QPoint logical(monitor.left, monitor.top);
  std::vector<Strut> struts = ReadStruts(connection, root);
  if (const std::optional<PixelRect> published = PublishedWorkArea(connection, root)) {
    Strut own = UnexplainedReservation(rootWidth, rootHeight, struts, *published);
    if (!own.empty()) struts.push_back(std::move(own));
  }
  const PixelRect area = MonitorWorkArea(monitor, rootWidth, rootHeight, struts);
  // Rounded inwards: no logical pixel of the work area may lie under a panel.
  auto inwardUp = [scale](int offset) { return static_cast<int>(std::ceil(offset / scale)); };
  auto inwardDown = [scale](int offset) { return static_cast<int>(std::floor(offset / scale)); };
  return QRect(QPoint(logical.x() + inwardUp(area.left - monitor.left), logical.y() + inwardUp(area.top - monitor.top)),
               QPoint(logical.x() + inwardDown(area.right - monitor.left) - 1,
                      logical.y() + inwardDown(area.bottom - monitor.top) - 1));
}
