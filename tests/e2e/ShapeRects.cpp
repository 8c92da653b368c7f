// Prints the bounding-shape rectangles of an X window, one "x y w h" per line, in the order the X server keeps
// them. Usage: shape_rects WINDOW_ID (decimal or 0x hexadecimal). Exits 1 when the window or its shape cannot
// be read.
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};

int Fail(const char* message) {
  std::fprintf(stderr, "shape_rects: %s\n", message);
  return 1;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: shape_rects WINDOW_ID");
  char* end = nullptr;
  const unsigned long window = std::strtoul(argv[1], &end, 0);
  if (end == argv[1] || *end != '\0') return Fail("the window id is not a number");

  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) return Fail("no X display");
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
  if (shape == nullptr || !shape->present) return Fail("the X server has no shape extension");

  const auto cookie = xcb_shape_get_rectangles(connection, static_cast<xcb_window_t>(window), XCB_SHAPE_SK_BOUNDING);
  xcb_generic_error_t* error = nullptr;
  std::unique_ptr<xcb_shape_get_rectangles_reply_t, FreeReply> reply(
      xcb_shape_get_rectangles_reply(connection, cookie, &error));
  if (!reply) {
    std::free(error);
    xcb_disconnect(connection);
    return Fail("the window's shape could not be read");
  }
  const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(reply.get());
  const int count = xcb_shape_get_rectangles_rectangles_length(reply.get());
  for (int i = 0; i < count; ++i) std::printf("%d %d %d %d\n", rects[i].x, rects[i].y, rects[i].width, rects[i].height);
  xcb_disconnect(connection);
  return 0;
}
