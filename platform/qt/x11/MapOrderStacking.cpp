// Under Xwayland the Wayland compositor stacks the X windows that bypass the window manager, and weston and sway
// ignore their restacking: a raise on X (the car above the course windows) changes the X server's order, which
// decides nothing on the screen. Measured with Xwayland 22.1: weston 10 stacks such windows in the order they
// were mapped, sway 1.7 in the order they first showed something after being mapped (of two windows mapped one
// after the other, the one drawn on last stands above, wherever the other was mapped); unmapped, mapped again and
// drawn on, a window comes on top on both.
// So on Xwayland every game window shows something the moment it is mapped, which places it on top on both, and
// when the order the program raised the windows in differs from the order they were mapped in, the windows out of
// place are mapped again, bottom first, and repainted. The X order is still set by the raises, so the X server
// routes clicks as on any desktop. The game raises its windows when a game starts and when a course picture is
// clicked; nothing is mapped again while the order holds.
#include "MapOrderStacking.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>

#include "QtInternal.h"
#include "X11Connection.h"

std::vector<std::uint32_t> WindowsToMapAgain(const std::vector<std::uint32_t>& mapped,
                                             const std::vector<std::uint32_t>& raised) {
  const auto contains = [](const std::vector<std::uint32_t>& windows, std::uint32_t window) {
    return std::find(windows.begin(), windows.end(), window) != windows.end();
  };
  // The longest bottom part of `raised` that the mapping already holds in its order; the windows above it go on top.
  for (std::size_t kept = raised.size();; --kept) {
    const std::vector<std::uint32_t> bottom(raised.begin(), raised.begin() + static_cast<std::ptrdiff_t>(kept));
    std::vector<std::uint32_t> mappedBottom;
    for (std::uint32_t window : mapped) {
      if (contains(bottom, window)) mappedBottom.push_back(window);
    }
    if (mappedBottom == bottom) {
      return {raised.begin() + static_cast<std::ptrdiff_t>(kept), raised.end()};
    }
  }
}

namespace {
struct MapOrderState {
  bool decided = false;
  xcb_connection_t* connection = nullptr;  // null: the compositor, if any, follows the X order
  std::vector<std::uint32_t> mapped;       // the shown game windows in the order they were mapped, the last on top
};

MapOrderState& State() {
  static MapOrderState state;
  return state;
}

xcb_connection_t* StackingConnection() {
  MapOrderState& state = State();
  if (!state.decided) {
    state.decided = true;
    xcb_connection_t* connection = X11Connection();
    if (connection != nullptr && X11ServerIsXwayland()) state.connection = connection;
  }
  return state.connection;
}

// The window's X id without making one: a widget never shown has none.
std::uint32_t IdOf(QWidget* widget) { return static_cast<std::uint32_t>(widget->internalWinId()); }

// Makes a window just mapped show something at once, whether or not it has been painted yet (Qt paints a window
// once the server has exposed it): a copy of the window onto itself, which changes no pixel but counts as drawing
// wherever the window's shape lets it. Xwayland hands new pixels to the compositor once it has no more requests to
// handle, all drawn windows in one go: the round trip after each window makes each one go on its own, in order.
void ShowSomethingNow(xcb_connection_t* connection, QWidget* widget) {
  const std::uint32_t window = IdOf(widget);
  const QSize size = widget->size() * widget->devicePixelRatio();
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  xcb_create_gc(connection, gc, window, 0, nullptr);
  xcb_copy_area(connection, window, window, gc, 0, 0, 0, 0, static_cast<std::uint16_t>(size.width()),
                static_cast<std::uint16_t>(size.height()));
  xcb_free_gc(connection, gc);
  std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}
}  // namespace

void MapOrderWindowShown(QWidget* widget) {
  xcb_connection_t* connection = StackingConnection();
  if (connection == nullptr) return;
  std::vector<std::uint32_t>& mapped = State().mapped;
  std::erase(mapped, IdOf(widget));
  mapped.push_back(IdOf(widget));
  ShowSomethingNow(connection, widget);
}

void MapOrderWindowHidden(QWidget* widget) {
  if (StackingConnection() == nullptr) return;
  std::erase(State().mapped, IdOf(widget));
}

void StackByMappingAgain(const std::function<void(QWidget*)>& repaint) {
  xcb_connection_t* connection = StackingConnection();
  if (connection == nullptr) return;
  std::vector<std::uint32_t> raised;
  for (QWidget* widget : GameWindowsInRaisedOrder()) raised.push_back(IdOf(widget));
  std::vector<std::uint32_t>& mapped = State().mapped;
  for (std::uint32_t window : WindowsToMapAgain(mapped, raised)) {
    QWidget* widget = QWidget::find(window);
    if (widget == nullptr) continue;
    // Mapping keeps the window's place in the X order; what it held is gone with the unmapping.
    xcb_unmap_window(connection, window);
    xcb_map_window(connection, window);
    std::erase(mapped, window);
    mapped.push_back(window);
    ShowSomethingNow(connection, widget);
    repaint(widget);
  }
}
