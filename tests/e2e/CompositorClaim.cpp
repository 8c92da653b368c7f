// Stands in for a compositing manager on a private X server: owns the selection _NET_WM_CM_S0, which tells
// programs that a compositor shows the screen, until it is ended. It composites nothing; the X server itself
// composites windows with alpha onto the screen. Prints "claimed" once the selection is its own.
// Usage: compositor_claim
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
int Fail(const char* message) {
  std::fprintf(stderr, "compositor_claim: %s\n", message);
  return 1;
}
}  // namespace

int main() {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) return Fail("no X display");
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
  const xcb_window_t owner = xcb_generate_id(connection);
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, owner, screen->root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, 0, nullptr);
  static const char name[] = "_NET_WM_CM_S0";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (atom == nullptr) return Fail("the selection's name could not be made");
  xcb_set_selection_owner(connection, owner, atom->atom, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* reply =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr);
  const bool claimed = reply != nullptr && reply->owner == owner;
  std::free(reply);
  std::free(atom);
  if (!claimed) return Fail("another program owns the selection");
  std::printf("claimed\n");
  std::fflush(stdout);
  // The selection stays ours while the connection lives: until the program is ended or the server goes.
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) std::free(event);
  return 0;
}
