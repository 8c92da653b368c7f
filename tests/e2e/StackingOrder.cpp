// Prints the X stacking order of the root window's children, bottom first, one line for each:
// "ID STATE OVERRIDE_REDIRECT DESCENDANT...", with STATE one of unmapped, unviewable and viewable, OVERRIDE_REDIRECT
// 1 or 0, and after them every window inside that child (a window manager's frame holds its client there), all as
// decimal ids. Override-redirect windows are children of the root, and so are the frames of managed windows, so
// one list orders both. With --focus it prints the window that has the keyboard focus instead (0 for none, 1 for
// PointerRoot); with --pointer the root's child under the pointer, by the windows' shapes (0 for none). Exits 1 when
// the X server cannot be reached.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using ReplyPtr = std::unique_ptr<Reply, FreeReply>;

int Fail(const char* message) {
  std::fprintf(stderr, "stacking_order: %s\n", message);
  return 1;
}

std::vector<xcb_window_t> ChildrenOf(xcb_connection_t* connection, xcb_window_t window) {
  ReplyPtr<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr));
  if (!tree) return {};  // the window went away meanwhile
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  return {children, children + xcb_query_tree_children_length(tree.get())};
}

void AppendDescendants(xcb_connection_t* connection, xcb_window_t window, std::string& line) {
  for (xcb_window_t child : ChildrenOf(connection, window)) {
    line += ' ' + std::to_string(child);
    AppendDescendants(connection, child, line);
  }
}

const char* StateName(std::uint8_t state) {
  switch (state) {
    case XCB_MAP_STATE_VIEWABLE:
      return "viewable";
    case XCB_MAP_STATE_UNVIEWABLE:
      return "unviewable";
    default:
      return "unmapped";
  }
}
}  // namespace

int main(int argc, char** argv) {
  const bool focus = argc == 2 && std::strcmp(argv[1], "--focus") == 0;
  const bool pointer = argc == 2 && std::strcmp(argv[1], "--pointer") == 0;
  if (argc > 2 || (argc == 2 && !focus && !pointer)) return Fail("usage: stacking_order [--focus | --pointer]");
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) return Fail("no X display");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;

  if (focus) {
    ReplyPtr<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    if (!reply) return Fail("the keyboard focus could not be read");
    std::printf("%u\n", reply->focus);
    xcb_disconnect(connection);
    return 0;
  }

  if (pointer) {
    ReplyPtr<xcb_query_pointer_reply_t> reply(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, root), nullptr));
    if (!reply) return Fail("the pointer could not be read");
    std::printf("%u\n", reply->child);
    xcb_disconnect(connection);
    return 0;
  }

  // The server is grabbed so that the tree is read in one state: no window moves between two queries.
  xcb_grab_server(connection);
  // A query tree lists the children bottom first.
  for (xcb_window_t child : ChildrenOf(connection, root)) {
    ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, child), nullptr));
    if (!attributes) continue;
    std::string line = std::to_string(child) + ' ' + StateName(attributes->map_state) + ' ' +
                       (attributes->override_redirect ? '1' : '0');
    AppendDescendants(connection, child, line);
    std::printf("%s\n", line.c_str());
  }
  xcb_ungrab_server(connection);
  xcb_disconnect(connection);
  return 0;
}
