// The desktop keeper on X11: see DesktopKeeper.h for what it keeps and why.
#include "DesktopKeeper.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <unordered_set>

#include "QtInternal.h"
#include "X11Connection.h"
#include "toolkit/App.h"
#include "toolkit/FullscreenCover.h"

namespace {
struct KeeperAtoms {
  xcb_atom_t workArea, clientList, state, fullscreen, hidden;
};

struct KeeperState {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0;
  KeeperAtoms atoms{};
  std::unordered_set<xcb_window_t> shown;  // the game windows that are mapped now
  xcb_window_t fullscreen = 0;             // the root's child holding a fullscreen window over the game's monitor
  bool checkPending = false;
  std::deque<std::chrono::steady_clock::time_point> recentRestacks;
  QTimer* timer = nullptr;
  QAbstractNativeEventFilter* filter = nullptr;
};

KeeperState& State() {
  static KeeperState state;
  return state;
}

xcb_window_t IdOf(QWidget* widget) { return static_cast<xcb_window_t>(widget->internalWinId()); }

std::vector<xcb_window_t> RootChildren(xcb_connection_t* connection, xcb_window_t root) {
  std::vector<xcb_window_t> children;
  if (xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr)) {
    const xcb_window_t* list = xcb_query_tree_children(tree);
    children.assign(list, list + xcb_query_tree_children_length(tree));  // bottom first
    free(tree);
  }
  return children;
}

// The child of the root that holds `window`: its frame when a window manager has reparented it.
xcb_window_t TopLevelOf(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window) {
  for (int depth = 0; depth < 8 && window != 0; ++depth) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
    if (tree == nullptr) return 0;
    const xcb_window_t parent = tree->parent;
    free(tree);
    if (parent == root) return window;
    window = parent;
  }
  return 0;
}

// A fullscreen client of another program whose centre lies on the game's monitor, as the root's child holding it.
xcb_window_t FullscreenOnGameMonitor(const KeeperState& state) {
  xcb_connection_t* connection = state.connection;
  const std::vector<std::uint32_t> clients =
      X11CardinalProperty(connection, state.root, state.atoms.clientList, XCB_ATOM_WINDOW);
  std::vector<xcb_get_property_cookie_t> cookies;
  cookies.reserve(clients.size());
  for (std::uint32_t client : clients) {
    cookies.push_back(xcb_get_property(connection, 0, client, state.atoms.state, XCB_ATOM_ATOM, 0, 64));
  }
  std::vector<xcb_window_t> fullscreen;
  for (std::size_t i = 0; i < clients.size(); ++i) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookies[i], nullptr);
    if (reply == nullptr) continue;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    const int count = reply->format == 32 ? xcb_get_property_value_length(reply) / 4 : 0;
    const bool isFullscreen = std::find(atoms, atoms + count, state.atoms.fullscreen) != atoms + count;
    const bool isHidden = std::find(atoms, atoms + count, state.atoms.hidden) != atoms + count;
    free(reply);
    if (isFullscreen && !isHidden) fullscreen.push_back(clients[i]);
  }
  const QRect monitor = GameMonitorInDevicePixels();
  for (xcb_window_t client : fullscreen) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, client), nullptr);
    const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, client), nullptr);
    xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, client, state.root, 0, 0), nullptr);
    bool onGameMonitor = false;
    if (geometry != nullptr && origin != nullptr) {
      const QPoint centre(origin->dst_x + geometry->width / 2, origin->dst_y + geometry->height / 2);
      onGameMonitor = monitor.contains(centre);
    }
    free(geometry);
    free(origin);
    if (viewable && onGameMonitor) {
      // The window manager may change the frame before the state: the keeper hears of the state's change itself.
      const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
      xcb_change_window_attributes(connection, client, XCB_CW_EVENT_MASK, &events);
      return TopLevelOf(connection, state.root, client);
    }
  }
  return 0;
}

// The root's child holding the topmost of the game's own open dialogs and menus, if one is open.
xcb_window_t OwnWindowOnTop(const KeeperState& state, const std::vector<xcb_window_t>& children) {
  xcb_window_t best = 0;
  std::ptrdiff_t bestIndex = -1;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible() || widget->internalWinId() == 0 || state.shown.contains(IdOf(widget))) continue;
    const xcb_window_t top = TopLevelOf(state.connection, state.root, IdOf(widget));
    const auto at = std::find(children.begin(), children.end(), top);
    if (at != children.end() && at - children.begin() > bestIndex) {
      bestIndex = at - children.begin();
      best = top;
    }
  }
  return best;
}

// The game windows bottom first: in the order the game raised them, then those it never raised (the balloon and
// the start panel) in their present order.
std::vector<xcb_window_t> WantedOrder(const KeeperState& state, const std::vector<xcb_window_t>& children) {
  std::vector<xcb_window_t> order;
  for (QWidget* widget : GameWindowsInRaisedOrder()) {
    if (state.shown.contains(IdOf(widget))) order.push_back(IdOf(widget));
  }
  for (xcb_window_t child : children) {
    if (state.shown.contains(child) && std::find(order.begin(), order.end(), child) == order.end()) {
      order.push_back(child);
    }
  }
  return order;
}

// The root's children that hold a window the window manager manages: its frames, or the clients themselves when
// it does not reparent. Frames may be override-redirect themselves (fluxbox makes them so), so only the client list
// tells them from other programs' menus and tooltips. Without a window manager every ordinary window counts.
bool HoldsManagedWindow(const KeeperState& state, xcb_window_t child, const std::vector<std::uint32_t>& clients) {
  xcb_connection_t* connection = state.connection;
  xcb_get_window_attributes_reply_t* attributes =
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, child), nullptr);
  const bool viewable = attributes != nullptr && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
  const bool overrideRedirect = attributes != nullptr && attributes->override_redirect;
  free(attributes);
  if (!viewable) return false;
  if (clients.empty()) return !overrideRedirect;
  for (std::uint32_t client : clients) {
    if (client == child || TopLevelOf(connection, state.root, client) == child) return true;
  }
  return false;
}

bool NeedsRestacking(const KeeperState& state, const std::vector<xcb_window_t>& children,
                     const std::vector<xcb_window_t>& order, xcb_window_t below) {
  std::vector<std::ptrdiff_t> positions;
  for (xcb_window_t window : order) {
    const auto at = std::find(children.begin(), children.end(), window);
    if (at == children.end()) return false;  // not mapped yet: its map puts it on top anyway
    positions.push_back(at - children.begin());
  }
  if (!std::is_sorted(positions.begin(), positions.end())) return true;
  if (below != 0) {
    const auto anchor = std::find(children.begin(), children.end(), below);
    return anchor != children.end() && anchor - children.begin() < positions.back();
  }
  const std::vector<std::uint32_t> clients =
      X11CardinalProperty(state.connection, state.root, state.atoms.clientList, XCB_ATOM_WINDOW);
  for (auto index = static_cast<std::size_t>(positions.front()) + 1; index < children.size(); ++index) {
    const xcb_window_t window = children[index];
    if (state.shown.contains(window)) continue;
    if (HoldsManagedWindow(state, window, clients)) return true;
  }
  return false;
}

// A window manager that keeps raising its own windows in answer must not start a storm of restacking.
bool RestackAllowed(KeeperState& state) {
  using namespace std::chrono;
  const auto now = steady_clock::now();
  while (!state.recentRestacks.empty() && now - state.recentRestacks.front() > seconds(1)) {
    state.recentRestacks.pop_front();
  }
  if (state.recentRestacks.size() >= 10) return false;
  state.recentRestacks.push_back(now);
  return true;
}

void Restack(const KeeperState& state, const std::vector<xcb_window_t>& order, xcb_window_t below) {
  xcb_window_t previous = below;
  for (std::size_t i = 0; i < order.size(); ++i) {
    if (previous == 0) {
      const std::uint32_t values[] = {XCB_STACK_MODE_ABOVE};
      xcb_configure_window(state.connection, order[i], XCB_CONFIG_WINDOW_STACK_MODE, values);
    } else {
      const std::uint32_t mode = i == 0 ? XCB_STACK_MODE_BELOW : XCB_STACK_MODE_ABOVE;
      const std::uint32_t values[] = {previous, mode};
      xcb_configure_window(state.connection, order[i], XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                           values);
    }
    if (below != 0) previous = order[i];
  }
  xcb_flush(state.connection);
}

void Check() {
  KeeperState& state = State();
  state.checkPending = false;
  if (state.shown.empty()) {
    // The game's windows may be hidden under the fullscreen window: it is still watched, so that the game learns
    // when it goes and shows them again.
    if (state.fullscreen != 0) state.fullscreen = FullscreenOnGameMonitor(state);
    return;
  }
  const xcb_window_t fullscreen = FullscreenOnGameMonitor(state);
  const bool newlyCovered = fullscreen != 0 && state.fullscreen == 0;
  state.fullscreen = fullscreen;
  if (newlyCovered) {
    // Hidden at once, before the game's next pass, and not stacked below first: xfwm4's compositor goes on showing
    // a window that was stacked below a fullscreen window and then unmapped, as it last painted it.
    HoldWindowsUnderFullscreen(true);
    return;
  }
  const std::vector<xcb_window_t> children = RootChildren(state.connection, state.root);
  const xcb_window_t below = fullscreen != 0 ? fullscreen : OwnWindowOnTop(state, children);
  const std::vector<xcb_window_t> order = WantedOrder(state, children);
  if (order.empty() || !NeedsRestacking(state, children, order, below)) return;
  if (RestackAllowed(state)) {
    Restack(state, order, below);
  } else {
    state.timer->start(1000);
  }
}

void ScheduleCheck() {
  KeeperState& state = State();
  if (state.checkPending || (state.shown.empty() && state.fullscreen == 0)) return;
  state.checkPending = true;
  state.timer->start(0);
}

class DesktopWatch final : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const KeeperState& state = State();
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
      case XCB_CONFIGURE_NOTIFY: {
        const auto* configure = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (configure->event != state.root || configure->window == state.root) break;
        if (!state.shown.contains(configure->window)) ScheduleCheck();
        // Only the keeper asks for the root's children's changes. Qt takes every change reported to the root as
        // one of the root itself and reads all screens afresh (a dozen round trips), so these go no further:
        // without this every move of the car would cost that.
        return true;
      }
      case XCB_MAP_NOTIFY:
      case XCB_UNMAP_NOTIFY: {
        // A panel that appears or goes changes the work area; any window may cover the game.
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        if (map->event == state.root && !state.shown.contains(map->window)) {
          ForgetScreenMetrics();
          ScheduleCheck();
        }
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (property->window == state.root &&
            (property->atom == state.atoms.workArea || property->atom == state.atoms.clientList)) {
          ForgetScreenMetrics();
          ScheduleCheck();
        } else if (property->atom == state.atoms.state && !state.shown.contains(property->window)) {
          ScheduleCheck();  // a window that leaves (or enters) fullscreen
        }
        break;
      }
      default:
        break;
    }
    return false;  // Qt sees the other events as well
  }
};
}  // namespace

void StartDesktopKeeper() {
  KeeperState& state = State();
  state.connection = X11Connection();
  if (state.connection == nullptr || state.timer != nullptr) return;
  state.root = X11Root(state.connection);
  state.atoms = {X11Atom(state.connection, "_NET_WORKAREA"), X11Atom(state.connection, "_NET_CLIENT_LIST"),
                 X11Atom(state.connection, "_NET_WM_STATE"), X11Atom(state.connection, "_NET_WM_STATE_FULLSCREEN"),
                 X11Atom(state.connection, "_NET_WM_STATE_HIDDEN")};
  // Qt listens to the root window too; its events are kept and ours added.
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
      state.connection, xcb_get_window_attributes(state.connection, state.root), nullptr);
  const std::uint32_t mask = (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY |
                             XCB_EVENT_MASK_PROPERTY_CHANGE;
  free(attributes);
  xcb_change_window_attributes(state.connection, state.root, XCB_CW_EVENT_MASK, &mask);
  state.timer = new QTimer(qApp);
  state.timer->setSingleShot(true);
  QObject::connect(state.timer, &QTimer::timeout, Check);
  state.filter = new DesktopWatch;
  qApp->installNativeEventFilter(state.filter);
}

void StopDesktopKeeper() {
  KeeperState& state = State();
  if (state.filter != nullptr) {
    qApp->removeNativeEventFilter(state.filter);
    delete state.filter;
  }
  delete state.timer;
  state = KeeperState{};
}

bool KeeperHoldsBelowFullscreen(QWidget* widget) {
  const KeeperState& state = State();
  if (state.connection == nullptr || state.fullscreen == 0) return false;
  // Mapping keeps a window's place in the stack: placed below the fullscreen window first, it never shows over it.
  const std::uint32_t values[] = {state.fullscreen, XCB_STACK_MODE_BELOW};
  xcb_configure_window(state.connection, IdOf(widget), XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                       values);
  return true;
}

void KeeperWindowShown(QWidget* widget) {
  KeeperState& state = State();
  if (state.connection == nullptr) return;
  state.shown.insert(IdOf(widget));
  ScheduleCheck();
}

void KeeperWindowHidden(QWidget* widget) {
  KeeperState& state = State();
  if (state.connection == nullptr) return;
  state.shown.erase(IdOf(widget));
}

bool ScreenCoveredByFullscreen() { return State().fullscreen != 0; }
