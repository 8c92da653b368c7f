// Reads an X window's own pixels and checks their alpha against the window's bounding shape: every pixel inside
// the shape must be opaque (alpha 255) and every pixel outside it clear (alpha 0), as a compositor that ignores
// shapes draws them. The pixels are read as a compositor reads them, from the window's own pixmap (Composite's
// NameWindowPixmap), because GetImage on the window itself returns nothing of what lies outside its shape. Shape and
// pixels are read while the server is grabbed, so that they belong together.
// Usage: window_pixels WINDOW_ID [OUT.pam]   (decimal or 0x hexadecimal)
// Prints "WxH inside N outside M opaque-missing A clear-missing B shape H", H a hash of the shape's rectangles that
// tells one outline from another, and writes the pixels as a PAM image (RGB_ALPHA) when asked to. Exits 0 when every
// pixel's alpha matches the shape, 2 when some do not, 1 when the window cannot be read or has no alpha (a window of
// depth 24).
#include <xcb/composite.h>
#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {
struct FreeReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

int Fail(const char* message) {
  std::fprintf(stderr, "window_pixels: %s\n", message);
  return 1;
}

bool ServerKeeps32BitLittleEndian(const xcb_setup_t* setup) {
  if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem; xcb_format_next(&formats)) {
    if (formats.data->depth == 32) return formats.data->bits_per_pixel == 32;
  }
  return false;
}

// Whether each pixel lies inside one of the shape's rectangles, row by row.
std::vector<bool> InsideMask(const xcb_rectangle_t* rects, int count, int width, int height) {
  std::vector<bool> inside(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), false);
  for (int i = 0; i < count; ++i) {
    for (int y = std::max<int>(rects[i].y, 0); y < std::min(rects[i].y + rects[i].height, height); ++y) {
      for (int x = std::max<int>(rects[i].x, 0); x < std::min(rects[i].x + rects[i].width, width); ++x) {
        inside[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] = true;
      }
    }
  }
  return inside;
}

// FNV-1a over the rectangles' fields.
std::uint32_t ShapeHash(const xcb_rectangle_t* rects, int count) {
  std::uint32_t hash = 2166136261u;
  const auto add = [&hash](int value) {
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= static_cast<std::uint32_t>(value >> (byte * 8)) & 0xffu;
      hash *= 16777619u;
    }
  };
  for (int i = 0; i < count; ++i) {
    add(rects[i].x);
    add(rects[i].y);
    add(rects[i].width);
    add(rects[i].height);
  }
  return hash;
}

bool WritePam(const char* path, const std::uint8_t* bgra, int width, int height) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) return false;
  std::fprintf(file, "P7\nWIDTH %d\nHEIGHT %d\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n", width, height);
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t rgba[4] = {bgra[i * 4 + 2], bgra[i * 4 + 1], bgra[i * 4], bgra[i * 4 + 3]};
    std::fwrite(rgba, 1, 4, file);
  }
  return std::fclose(file) == 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) return Fail("usage: window_pixels WINDOW_ID [OUT.pam]");
  char* end = nullptr;
  const auto window = static_cast<xcb_window_t>(std::strtoul(argv[1], &end, 0));
  if (end == argv[1] || *end != '\0') return Fail("the window id is not a number");

  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) return Fail("no X display");
  const xcb_query_extension_reply_t* shape = xcb_get_extension_data(connection, &xcb_shape_id);
  if (shape == nullptr || !shape->present) return Fail("the X server has no shape extension");
  if (!ServerKeeps32BitLittleEndian(xcb_get_setup(connection))) return Fail("the server keeps other pixels");

  const xcb_query_extension_reply_t* composite = xcb_get_extension_data(connection, &xcb_composite_id);
  if (composite == nullptr || !composite->present) return Fail("the X server has no composite extension");
  Reply<xcb_composite_query_version_reply_t> version(xcb_composite_query_version_reply(
      connection, xcb_composite_query_version(connection, XCB_COMPOSITE_MAJOR_VERSION, XCB_COMPOSITE_MINOR_VERSION),
      nullptr));
  if (!version || (version->major_version == 0 && version->minor_version < 2)) {
    return Fail("the X server's composite extension names no window pixmaps");
  }

  xcb_grab_server(connection);
  Reply<xcb_get_geometry_reply_t> geometry(
      xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
  Reply<xcb_shape_get_rectangles_reply_t> rects(xcb_shape_get_rectangles_reply(
      connection, xcb_shape_get_rectangles(connection, window, XCB_SHAPE_SK_BOUNDING), nullptr));
  Reply<xcb_get_image_reply_t> image;
  if (geometry && geometry->depth == 32) {
    // A window of another depth than its parent's is redirected by the server itself; redirecting it here as well
    // changes nothing of that and names its pixmap either way.
    xcb_composite_redirect_window(connection, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_composite_name_window_pixmap(connection, window, pixmap);
    image.reset(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, 0, 0, geometry->width, geometry->height, ~0u),
        nullptr));
    xcb_free_pixmap(connection, pixmap);
    xcb_composite_unredirect_window(connection, window, XCB_COMPOSITE_REDIRECT_AUTOMATIC);
  }
  xcb_ungrab_server(connection);
  xcb_flush(connection);
  xcb_disconnect(connection);

  if (!geometry || !rects) return Fail("the window or its shape could not be read");
  if (geometry->depth != 32) {
    std::fprintf(stderr, "window_pixels: the window has depth %d, no alpha\n", geometry->depth);
    return 1;
  }
  const int width = geometry->width;
  const int height = geometry->height;
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  if (!image || static_cast<std::size_t>(xcb_get_image_data_length(image.get())) < count * 4) {
    return Fail("the window's pixels could not be read");
  }
  const std::uint8_t* bgra = xcb_get_image_data(image.get());
  const xcb_rectangle_t* shapeRects = xcb_shape_get_rectangles_rectangles(rects.get());
  const int shapeCount = xcb_shape_get_rectangles_rectangles_length(rects.get());
  const std::vector<bool> inside = InsideMask(shapeRects, shapeCount, width, height);
  std::size_t insideCount = 0;
  std::size_t opaqueMissing = 0;
  std::size_t clearMissing = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t alpha = bgra[i * 4 + 3];
    if (inside[i]) {
      ++insideCount;
      if (alpha != 0xff) ++opaqueMissing;
    } else if (alpha != 0) {
      ++clearMissing;
    }
  }
  std::printf("%dx%d inside %zu outside %zu opaque-missing %zu clear-missing %zu shape %08x\n", width, height,
              insideCount, count - insideCount, opaqueMissing, clearMissing, ShapeHash(shapeRects, shapeCount));
  if (argc == 3 && !WritePam(argv[2], bgra, width, height)) return Fail("the image could not be written");
  return opaqueMissing == 0 && clearMissing == 0 ? 0 : 2;
}
