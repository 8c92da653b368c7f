// Prints the window that owns an X selection, in decimal, so that a script can tell whether a compositing manager
// runs (it owns _NET_WM_CM_S0 while it composites the screen). Exits 1 when nobody owns the selection.
// Usage: selection_owner SELECTION
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: selection_owner SELECTION\n");
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "selection_owner: no X display\n");
    return 2;
  }
  const char* name = argv[1];
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  xcb_window_t owner = 0;
  if (atom != nullptr) {
    xcb_get_selection_owner_reply_t* reply =
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
    if (reply != nullptr) owner = reply->owner;
    std::free(reply);
  }
  std::free(atom);
  xcb_disconnect(connection);
  if (owner == 0) return 1;
  std::printf("%u\n", owner);
  return 0;
}
