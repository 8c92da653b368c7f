// The X11 details Qt leaves to us: the shared connection helpers, flushing requests and the taskbar hints of
// managed windows.
#include "QtX11.h"

#include <QtGui/qguiapplication_platform.h>
#include <QGuiApplication>
#include <QPointer>
#include <cstdlib>
#include <cstring>
#include <string>

#include "QtInternal.h"
#include "toolkit/App.h"

// Gives the rest of the code Qt's own xcb connection and small queries on it, and sets the window
// state that keeps a window off the taskbar. X11Connection is the entry point: it yields null
// without an application or on another platform, and callers must check for that, because X11Root,
// X11Atom and X11CardinalProperty use the connection unchecked. Queries wait for the server's
// reply, while the state changes are only queued until something flushes them, such as
// FlushWindowSystem.
bool ToolkitPlatformIsX11() {
  const char* chosen = std::getenv("QT_QPA_PLATFORM");
  // Unset or empty counts as X11. rfind from position 0 matches only at the start, so "xcb:option"
  // passes and "wayland;xcb" does not.
  return chosen == nullptr || *chosen == '\0' || std::string(chosen).rfind("xcb", 0) == 0;
}

// Qt finds its native interface by comparing type names, which costs more than the rest of an idle pass; the
// answer is kept for as long as the application that gave it lives (tests make several, one after another).
xcb_connection_t* X11Connection() {
  // QPointer turns null when the application is destroyed, so a new one at the same address is
  // still noticed and the old connection is not handed out.
  static QPointer<QCoreApplication> askedOf;
  static xcb_connection_t* connection = nullptr;
  QCoreApplication* application = QCoreApplication::instance();
  if (application == nullptr) return nullptr;
  if (askedOf.data() != application) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null on another platform is kept as well, so Qt is asked only once per application there
    // too.
    connection = x11 ? x11->connection() : nullptr;
    askedOf = application;
  }
  return connection;
}

xcb_window_t X11Root(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name) {
  // The 0 has the server create a missing atom, so XCB_ATOM_NONE comes back only when the request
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
  // The limit counts 32-bit units: at most 4096 values are read and a longer property is cut off
  // there.
  const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, property, type, 0, 4096);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  // A missing property answers with format 0, and one of another type with its real type and no
  // data; both leave the list empty.
  if (reply != nullptr && reply->format == 32 && reply->type == type) {
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    // The length is in bytes, so 16 bytes give 4 values. They are copied because the data lies
    // inside the reply freed below.
    values.assign(data, data + xcb_get_property_value_length(reply) / 4);
  }
  free(reply);
  return values;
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
  // Four round trips on the first call, none afterwards; the connection passed later is not used.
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
  // xcb buffers requests, so without a flush a change could wait until a later reply is awaited or
  // the buffer fills.
  if (xcb_connection_t* connection = Connection()) xcb_flush(connection);
}

// Only ever adds the hints: with skipTaskbar false it returns without removing earlier ones.
void ApplyTaskbarAndStateHints(QWidget* widget, bool skipTaskbar) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || !skipTaskbar) return;
  const StateAtoms& atoms = Atoms(connection);
  // winId creates the native window if there is none yet, so the property can be set before the
  // first show.
  const auto window = static_cast<xcb_window_t>(widget->winId());
  if (!widget->isVisible()) {
    // Before mapping, the window manager reads the state property.
    const xcb_atom_t states[] = {atoms.skipTaskbar, atoms.skipPager, atoms.above};
    // Replaces the whole list of states; the 3 counts atoms, not bytes.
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
    // Goes to the root window, where the window manager listens with these two masks; event.window
    // names the window meant.
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
  }
}

namespace {
// X takes at most 256 KiB in one request without the big-requests extension; pictures go up in strips below that.
constexpr std::size_t LargestUploadBytes = 200 * 1024;

// Whether the server stores depth-24 pixels as 32-bit little-endian words, as QImage's RGB32 does.
bool ServerTakesRgb32(xcb_connection_t* connection, std::uint8_t depth) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || (depth != 24 && depth != 32)) return false;
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
    if (formats.data->depth == depth) return formats.data->bits_per_pixel == 32;
  }
  return false;
}
}  // namespace

bool SetPictureAsBackground(QWidget* widget, const QImage& image) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr || image.format() != QImage::Format_RGB32) return false;
  const auto window = static_cast<xcb_window_t>(widget->winId());
  xcb_get_geometry_reply_t* geometry =
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  if (geometry == nullptr) return false;
  const std::uint8_t depth = geometry->depth;
  const int width = geometry->width;
  const int height = geometry->height;
  free(geometry);
  if (!ServerTakesRgb32(connection, depth) || width <= 0 || height <= 0) return false;
  // The window is in device pixels; the picture is enlarged pixel for pixel as Qt paints it.
  const QImage pixels = image.size() == QSize(width, height)
                            ? image
                            : image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const xcb_pixmap_t pixmap = xcb_generate_id(connection);
  xcb_create_pixmap(connection, depth, pixmap, window, static_cast<std::uint16_t>(width),
                    static_cast<std::uint16_t>(height));
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  xcb_create_gc(connection, gc, pixmap, 0, nullptr);
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  const int rowsPerStrip = std::max(1, static_cast<int>(LargestUploadBytes / rowBytes));
  for (int top = 0; top < height; top += rowsPerStrip) {
    const int rows = std::min(rowsPerStrip, height - top);
    // Rows of a QImage may be padded; RGB32 rows are exactly four bytes a pixel.
    xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, gc, static_cast<std::uint16_t>(width),
                  static_cast<std::uint16_t>(rows), 0, static_cast<std::int16_t>(top), 0, depth,
                  static_cast<std::uint32_t>(rowBytes * rows), pixels.constScanLine(top));
  }
  xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXMAP, &pixmap);
  // The window keeps the pixmap as long as it is its background.
  xcb_free_gc(connection, gc);
  xcb_free_pixmap(connection, pixmap);
  return true;
}

void ClearBackground(QWidget* widget) {
  xcb_connection_t* connection = Connection();
  if (connection == nullptr) return;
  const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
  xcb_change_window_attributes(connection, static_cast<xcb_window_t>(widget->winId()), XCB_CW_BACK_PIXMAP, &none);
}
