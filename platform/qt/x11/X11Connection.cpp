// The X11 details Qt leaves to us: the shared connection helpers, flushing requests and the taskbar hints of
// managed windows.
#include "X11Connection.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QtInternal.h"
#include "toolkit/App.h"

// Reaches the X server over the connection Qt opened, so requests made here share its buffer and
// order with Qt's own. X11Connection is the entry point and may give null; the root, atom and
// property helpers use the pointer unchecked, so a caller tests it first. Atom, property and
// selection lookups wait for the server's reply, while the window state hints are only queued
// until something flushes the connection. The state atoms and the compositor answer are kept in
// statics after their first use.
bool ToolkitPlatformIsX11() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  // rfind from position 0 matches a prefix only: "xcb" and "xcb:option" pass, "offscreen" and
  // "wayland;xcb" do not.
  return chosen == nullptr || *chosen == '\0' || std::string(chosen).rfind("xcb", 0) == 0;
}

// Qt finds its native interface by comparing type names, which costs more than the rest of an idle pass; the
// answer is kept for as long as the application that gave it lives (tests make several, one after another).
xcb_connection_t* X11Connection() {
  static QPointer<QCoreApplication> askedOf;
  static xcb_connection_t* connection = nullptr;
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return nullptr;
  // The QPointer turns null when its application is destroyed, so a new one at the same address is
  // still asked. A null answer is kept as well.
  if (askedOf.data() != application) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    connection = x11 ? x11->connection() : nullptr;
    askedOf = application;
  }
  return connection;
}

xcb_window_t X11Root(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name) {
  // The 0 lets the server create a missing name, so XCB_ATOM_NONE comes back only when the request
  // fails.
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  free(reply);
  return atom;
}

std::vector<std::uint32_t> X11CardinalProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                               xcb_atom_t type) {
  std::vector<std::uint32_t> values;
  // The limit counts 32-bit units: values beyond the first 4096 are left out.
  const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, type, 0, 4096);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  if (reply != nullptr && reply->format == 32 && reply->type == type) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    // The length is in bytes: four cardinals arrive as 16, and 16 / 4 gives four values.
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  free(reply);
  return values;
}

bool X11ServerIsXwayland() {
  const QList<QScreen*> screens = QGuiApplication::screens();
  return std::any_of(screens.begin(), screens.end(),
                     [](const QScreen* screen) { return screen->name().startsWith(QLatin1String("XWAYLAND")); });
}

bool X11ScreenIsComposited() {
  // A first call without a connection settles on false for the whole process, so the application
  // must exist before it.
  static const bool composited = [] {
    xcb_connection_t* connection = X11Connection();
    if (connection == nullptr) return false;
    if (X11ServerIsXwayland()) return true;
    const xcb_atom_t selection = X11Atom(connection, "_NET_WM_CM_S0");
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = reply != nullptr && reply->owner != XCB_WINDOW_NONE;
    free(reply);
    return owned;
  }();
  return composited;
}

namespace {
xcb_connection_t* Connection() { return X11Connection(); }
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) { return X11Atom(connection, name); }

struct StateAtoms {
  xcb_atom_t state = XCB_ATOM_NONE;
  xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
  xcb_atom_t skipPager = XCB_ATOM_NONE;
  xcb_atom_t above = XCB_ATOM_NONE;
};

const StateAtoms& Atoms(xcb_connection_t* connection) {
  // Atoms belong to the server, not to one connection, so they hold for a later connection to the
  // same server.
  static StateAtoms atoms = [connection] {
    StateAtoms result;
    result.state = Atom(connection, "_NET_WM_STATE");
    result.skipTaskbar = Atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");
    result.skipPager = Atom(connection, "_NET_WM_STATE_SKIP_PAGER");
    result.above = Atom(connection, "_NET_WM_STATE_ABOVE");
    return result;
  }();
  return atoms;
}

xcb_window_t RootOf(xcb_connection_t* connection) { return X11Root(connection); }
}  // namespace

void FlushWindowSystem() {
  if (xcb_connection_t* connection = Connection()) xcb_flush(connection);
}

void ApplyTaskbarAndStateHints(QWidget* widget, bool skipTaskbar) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || !skipTaskbar) return;
  const StateAtoms& atoms = Atoms(connection);
  // winId creates the native window if there is none yet, so the property has a window to sit on
  // before the first show.
  const auto window = static_cast<xcb_window_t>(widget->winId());
  if (!widget->isVisible()) {
    // Before mapping, the window manager reads the state property.
    const xcb_atom_t states[] = {atoms.skipTaskbar, atoms.skipPager, atoms.above};
    // Replacing discards whatever states the property listed before.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms.state, XCB_ATOM_ATOM, 32, 3, states);
  } else {
    // After mapping, it must be asked with the standard client message.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atoms.state;
    event.data.data32[0] = 1;  // add
    // One message has room for two states; the third is set only before mapping.
    event.data.data32[1] = atoms.skipTaskbar;
    event.data.data32[2] = atoms.skipPager;
    event.data.data32[3] = 1;  // from a normal application
    // Sent to the root, where the window manager listens with these masks; event.window tells it
    // which window is meant.
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
  }
}
