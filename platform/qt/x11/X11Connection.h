// The X11 connection Qt opened, and the few helpers the X11-specific files share.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

// Whether the toolkit runs on X11: unless another Qt platform is chosen (on a Wayland session it chooses X11,
// through XWayland, itself, and leaves a choice made by the user alone).
bool ToolkitPlatformIsX11();
// Qt's own connection, or null on another platform (offscreen, Wayland).
xcb_connection_t* X11Connection();
xcb_window_t X11Root(xcb_connection_t* connection);
xcb_atom_t X11Atom(xcb_connection_t* connection, const char* name);
// A property of 32-bit values (cardinals, atoms, windows); empty when the window has none of that type.
std::vector<std::uint32_t> X11CardinalProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property,
                                               xcb_atom_t type);
// Whether the X server is Xwayland, whose windows a Wayland compositor shows: it names its outputs XWAYLAND0,
// XWAYLAND1, ... (from version 23.1 it also offers an extension of its name, which 22.1 does not).
bool X11ServerIsXwayland();
// Whether a compositor shows the windows of the X screen: Xwayland's, or a compositing manager, which owns the
// selection _NET_WM_CM_S0 while it runs. Read once, at the first question.
bool X11ScreenIsComposited();
