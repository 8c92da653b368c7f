// Compositing managers decorate the windows they draw: picom (and compton before it) casts a shadow around every
// window whose rule says so, override-redirect windows included, and with `inactive-opacity` draws every window that
// lacks the focus translucent; the game's windows never have the focus. Under picom's sample configuration the two
// screen-wide course windows then darkened half the monitor and every picture stood in a dark box, 80 % opaque.
// Each game window therefore says what it wants in the properties they read:
// - _COMPTON_SHADOW (CARDINAL) 0: no shadow; read by picom and compton (tested end to end under picom).
// - _NET_WM_WINDOW_OPACITY (CARDINAL) 0xffffffff: fully opaque whatever the focus; the opacity property of the
//   compositing managers of X (picom, compton, xcompmgr, and those of xfwm4, kwin and mutter).
// Those whose shadows have no property of their own leave out windows with alpha, which the game's windows are
// wherever a compositor runs (see X11Connection.h).
#include "CompositorHints.h"

#include <QWidget>
#include <cstdint>

#include "X11Connection.h"

namespace {
void SetCardinal(xcb_connection_t* connection, xcb_window_t window, const char* property, std::uint32_t value) {
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, X11Atom(connection, property), XCB_ATOM_CARDINAL, 32,
                      1, &value);
}
}  // namespace

void AskCompositorsForNoEffects(QWidget& widget) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  const auto window = static_cast<xcb_window_t>(widget.winId());
  SetCardinal(connection, window, "_COMPTON_SHADOW", 0);
  SetCardinal(connection, window, "_NET_WM_WINDOW_OPACITY", 0xffffffffu);
}
