// The X11 details Qt leaves to us: flushing requests and keeping game windows out of the taskbar.
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include "QtInternal.h"
#include "toolkit/App.h"

namespace {
xcb_connection_t* Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  free(reply);
  return atom;
}

struct StateAtoms {
  xcb_atom_t state = XCB_ATOM_NONE;
  xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
  xcb_atom_t skipPager = XCB_ATOM_NONE;
  xcb_atom_t above = XCB_ATOM_NONE;
};

const StateAtoms& Atoms(xcb_connection_t* connection) {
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

xcb_window_t RootOf(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}
}  // namespace

void FlushWindowSystem() {
  if (xcb_connection_t* connection = Connection()) xcb_flush(connection);
}

void ApplyTaskbarAndStateHints(QWidget* widget, bool skipTaskbar) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || !skipTaskbar) return;
  const StateAtoms& atoms = Atoms(connection);
  const auto window = static_cast<xcb_window_t>(widget->winId());
  if (!widget->isVisible()) {
    // Before mapping, the window manager reads the state property.
    const xcb_atom_t states[] = {atoms.skipTaskbar, atoms.skipPager, atoms.above};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, atoms.state, XCB_ATOM_ATOM, 32, 3, states);
  } else {
    // After mapping, it must be asked with the standard client message.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atoms.state;
    event.data.data32[0] = 1;  // add
    event.data.data32[1] = atoms.skipTaskbar;
    event.data.data32[2] = atoms.skipPager;
    event.data.data32[3] = 1;  // from a normal application
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
  }
}
