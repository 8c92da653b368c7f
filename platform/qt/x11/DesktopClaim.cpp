// One game per X screen: the claim is the ownership of a selection, held by a small unmapped window of ours.
//
// This is how ICCCM manager selections work: a selection named for the screen has at most one owner on the whole
// display, and the X server drops the ownership by itself when the owner's connection closes, so the claim ends with
// the process, also when it is killed. The look at the owner and the claim happen while the server is grabbed, so
// that of two copies started at the same moment exactly one finds the selection free.
//
// The claim is made on a connection of its own, opened before Qt starts and kept open until the process ends:
// a second copy can then end without starting Qt at all, so nothing of it reaches the display and its one line is
// all it prints (Qt's start-up has warnings of its own, about the session's folders or fonts). Nothing reads the
// connection's events: the only ones that can come are about the selection, and the game has no answer to give.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "X11Connection.h"
#include "toolkit/SingleInstance.h"

namespace {
xcb_screen_t* ScreenNumbered(xcb_connection_t* connection, int number) {
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
  for (int i = 0; i < number && screens.rem > 0; ++i) xcb_screen_next(&screens);
  return screens.rem > 0 ? screens.data : nullptr;
}

xcb_window_t SelectionOwner(xcb_connection_t* connection, xcb_atom_t selection) {
  xcb_get_selection_owner_reply_t* reply =
      xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr);
  const xcb_window_t owner = reply ? reply->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
  std::free(reply);
  return owner;
}

// An input-only window that is never mapped: it only stands for this process as the selection's owner.
xcb_window_t CreateOwnerWindow(xcb_connection_t* connection, const xcb_screen_t& screen) {
  const xcb_window_t window = xcb_generate_id(connection);
  const uint32_t overrideRedirect = 1;
  xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen.root, -1, -1, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                    XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT, &overrideRedirect);
  return window;
}

// Under the server grab no other client's request runs between the look at the owner and the taking of the
// selection. The ownership is read back before the grab ends, so a claim the server did not grant is not taken
// for one.
bool TakeSelectionIfFree(xcb_connection_t* connection, xcb_atom_t selection, xcb_window_t window) {
  xcb_grab_server(connection);
  bool claimed = false;
  if (SelectionOwner(connection, selection) == XCB_WINDOW_NONE) {
    xcb_set_selection_owner(connection, window, selection, XCB_CURRENT_TIME);
    claimed = SelectionOwner(connection, selection) == window;
  }
  xcb_ungrab_server(connection);
  // The ungrab has no reply to wait for, and nothing else will flush this connection: send it now, or every other
  // client of the display would stay frozen.
  xcb_flush(connection);
  return claimed;
}
}  // namespace

bool ClaimTheDesktop() {
  if (!ToolkitPlatformIsX11()) return true;
  int screenNumber = 0;
  xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
  if (connection == nullptr || xcb_connection_has_error(connection) != 0) {
    if (connection) xcb_disconnect(connection);
    return true;
  }
  const xcb_screen_t* screen = ScreenNumbered(connection, screenNumber);
  const xcb_atom_t selection = X11Atom(connection, ("_POKORACER_GAME_S" + std::to_string(screenNumber)).c_str());
  // A server that cannot tell whether a game runs on it does not keep the player from playing.
  if (screen == nullptr || selection == XCB_ATOM_NONE) {
    xcb_disconnect(connection);
    return true;
  }
  if (TakeSelectionIfFree(connection, selection, CreateOwnerWindow(connection, *screen))) {
    // The connection stays open, unclosed, until the process ends: its closing is what ends the claim.
    return true;
  }
  xcb_disconnect(connection);
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "pokoracer: already running on this desktop (DISPLAY=%s).\n", display ? display : "");
  return false;
}
