// Window images straight onto X: the first picture of a game window as its background, and the repaints of game
// windows without child widgets. Qt would first copy every exposed or updated area into a backing store as large
// as the window and send it from there; for the course windows, which span the screen's width and half its height,
// that second image would cost 4 MB each at 1920x1080, four times as much on a desktop scaled to 200 %.
#include "DirectPainting.h"

#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "PixelLayout.h"
#include "QtInternal.h"
#include "QtSparseImage.h"
#include "X11Connection.h"
#include "toolkit/CoveringAreas.h"

namespace {
// X takes at most 256 KiB in one request without the big-requests extension; pixels go up in strips below that.
constexpr std::size_t LargestUploadBytes = 200 * 1024;

// The pixel layout and, when asked, the size of the widget's X window, in one round trip; none where the window's
// visual is no TrueColor one the painter can write (PixelLayout.h).
std::optional<PixelLayout> WindowLayout(xcb_connection_t* connection, xcb_window_t window, QSize* size = nullptr) {
  const xcb_get_geometry_cookie_t geometryAsked = xcb_get_geometry(connection, window);
  const xcb_get_window_attributes_cookie_t attributesAsked = xcb_get_window_attributes(connection, window);
  xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, geometryAsked, nullptr);
  xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(connection, attributesAsked, nullptr);
  std::optional<PixelLayout> layout;
  if (geometry != nullptr && attributes != nullptr) {
    layout = ServerPixelLayout(connection, attributes->visual, geometry->depth);
    if (size != nullptr) *size = QSize(geometry->width, geometry->height);
  }
  free(geometry);
  free(attributes);
  return layout;
}

// Puts device row `y`, columns `left` to `left + count - 1`, of the image as it shows into `out`, each image pixel
// `scale` device pixels square; device pixels past the enlarged image repeat its last row or column.
void ShownRow(const PaintedImage& painted, int scale, int y, int left, int count, QRgb* out) {
  const QImage& image = painted.image;
  const auto* source = reinterpret_cast<const QRgb*>(image.constScanLine(std::min(y / scale, image.height() - 1)));
  const int lastColumn = image.width() - 1;
  for (int x = 0; x < count; ++x) {
    out[x] = ShownPixel(source[std::min((left + x) / scale, lastColumn)], painted.clearColour);
  }
}

// Puts `areas` (in image pixels) onto `drawable` as they show, each image pixel `scale` device pixels square, within
// `deviceSize`, one request an area (more only for an area above LargestUploadBytes). On a drawable with alpha the
// pixels outside the outline are put as 0, and the image's pixels, which show opaque, inside it.
int PutShownImage(xcb_connection_t* connection, std::uint32_t drawable, std::uint32_t gc, const PixelLayout& layout,
                  const PaintedImage& painted, const std::vector<QRect>& areas, int scale, QSize deviceSize) {
  if (painted.image.isNull()) return 0;
  scale = std::max(scale, 1);
  int imagesSent = 0;
  const bool hasOutline = layout.HasAlpha() && painted.outline != nullptr;
  const QRect device(QPoint(0, 0), deviceSize);
  std::vector<QRgb> strip;
  // A layout other than RGB32's gets the strip's colours converted into its own pixels before they are sent.
  const bool converted = !layout.IsRgb32();
  std::vector<std::uint8_t> pixelBytes;
  std::vector<QRect> parts;  // of the area being put, in device pixels: the parts that show the image
  for (const QRect& area : areas) {
    const QRect target = QRect(area.topLeft() * scale, area.size() * scale).intersected(device);
    if (target.isEmpty()) continue;
    // Exposures and repaints mostly lie inside the outline already; then nothing needs cutting.
    const QRegion inside = hasOutline ? painted.outline->intersected(area) : QRegion(area);
    const bool cutToOutline = inside.rectCount() != 1 || inside.boundingRect() != area;
    parts.clear();
    if (!cutToOutline) {
      parts.push_back(target);
    } else {
      for (const QRect& part : inside) {
        const QRect shown = QRect(part.topLeft() * scale, part.size() * scale).intersected(target);
        if (!shown.isEmpty()) parts.push_back(shown);
      }
    }
    const int width = target.width();
    const std::size_t rowBytes = layout.RowBytes(width);
    const int rowsPerStrip = std::max(1, static_cast<int>(LargestUploadBytes / rowBytes));
    for (int top = target.top(); top <= target.bottom(); top += rowsPerStrip) {
      const int rows = std::min(rowsPerStrip, target.bottom() + 1 - top);
      const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(rows);
      // Without an outline to cut to, every pixel of the strip is written below.
      if (cutToOutline) {
        strip.assign(pixels, 0);
      } else {
        strip.resize(pixels);
      }
      for (const QRect& part : parts) {
        const int first = std::max(part.top(), top);
        const int last = std::min(part.bottom(), top + rows - 1);
        for (int y = first; y <= last; ++y) {
          QRgb* out = strip.data() + static_cast<std::size_t>(y - top) * static_cast<std::size_t>(width) +
                      (part.left() - target.left());
          ShownRow(painted, scale, y, part.left(), part.width(), out);
        }
      }
      const auto* data = reinterpret_cast<const std::uint8_t*>(strip.data());
      if (converted) {
        pixelBytes.assign(rowBytes * static_cast<std::size_t>(rows), 0);
        for (int row = 0; row < rows; ++row) {
          PutRowPixels(layout, strip.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width), width,
                       pixelBytes.data() + static_cast<std::size_t>(row) * rowBytes);
        }
        data = pixelBytes.data();
      }
      xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, gc, static_cast<std::uint16_t>(width),
                    static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(target.left()),
                    static_cast<std::int16_t>(top), 0, layout.depth, static_cast<std::uint32_t>(rowBytes * rows), data);
      ++imagesSent;
    }
  }
  return imagesSent;
}

// The rectangles of `region` gathered into the few that cover them (toolkit/CoveringAreas.h): a region of several
// moving pieces comes cut by rows into many thin rectangles, each of which would be a request of its own.
std::vector<QRect> CoveringRects(const QRegion& region) {
  std::vector<PixelArea> parts;
  parts.reserve(static_cast<std::size_t>(region.rectCount()));
  for (const QRect& rect : region) parts.push_back({rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1});
  std::vector<QRect> rects;
  for (const PixelArea& area : CoveringAreas(parts))
    rects.emplace_back(area.left, area.top, area.Width(), area.Height());
  return rects;
}

int DeviceScale(const QWidget& widget) { return std::max(1, qRound(widget.devicePixelRatioF())); }
}  // namespace

std::unique_ptr<X11ImagePainter> X11ImagePainter::For(QWidget& widget) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return nullptr;
  const auto window = static_cast<xcb_window_t>(widget.winId());
  const std::optional<PixelLayout> layout = WindowLayout(connection, window);
  if (!layout) return nullptr;
  return std::unique_ptr<X11ImagePainter>(new X11ImagePainter(connection, window, *layout));
}

X11ImagePainter::X11ImagePainter(xcb_connection_t* connection, std::uint32_t window, const PixelLayout& layout)
    : connection_(connection), window_(window), layout_(layout), gc_(xcb_generate_id(connection)) {
  // Exposures are Qt's to report; the copies made here add none of their own.
  const std::uint32_t noExposures = 0;
  xcb_create_gc(connection, gc_, window, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

X11ImagePainter::~X11ImagePainter() {
  // Once the application has gone, so has its connection, and the server has freed the context with it.
  if (X11Connection() == connection_) xcb_free_gc(connection_, gc_);
}

void X11ImagePainter::Paint(const QWidget& widget, const PaintedImage& painted, const QRegion& region) {
  const int scale = DeviceScale(widget);
  imagesSent_ +=
      PutShownImage(connection_, window_, gc_, layout_, painted, CoveringRects(region), scale, widget.size() * scale);
}

bool SetPictureAsBackground(QWidget* widget, const PaintedImage& painted) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || painted.image.isNull()) return false;
  const auto window = static_cast<xcb_window_t>(widget->winId());
  QSize size;
  const std::optional<PixelLayout> layout = WindowLayout(connection, window, &size);
  if (!layout || size.isEmpty()) return false;
  const xcb_pixmap_t pixmap = xcb_generate_id(connection);
  xcb_create_pixmap(connection, layout->depth, pixmap, window, static_cast<std::uint16_t>(size.width()),
                    static_cast<std::uint16_t>(size.height()));
  const xcb_gcontext_t gc = xcb_generate_id(connection);
  xcb_create_gc(connection, gc, pixmap, 0, nullptr);
  // The window is in device pixels; the picture is enlarged pixel for pixel as Qt paints it.
  PutShownImage(connection, pixmap, gc, *layout, painted, {painted.image.rect()}, DeviceScale(*widget), size);
  xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXMAP, &pixmap);
  // The window keeps the pixmap as long as it is its background.
  xcb_free_gc(connection, gc);
  xcb_free_pixmap(connection, pixmap);
  return true;
}

void ClearBackground(QWidget* widget, bool alpha) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return;
  const auto window = static_cast<xcb_window_t>(widget->winId());
  if (alpha) {
    const std::uint32_t transparent = 0;
    xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXEL, &transparent);
  } else {
    const std::uint32_t none = XCB_BACK_PIXMAP_NONE;
    xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXMAP, &none);
  }
}

void ClearToTransparent(QWidget* widget, const QRegion& area) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || area.isEmpty()) return;
  const auto window = static_cast<xcb_window_t>(widget->winId());
  const int scale = DeviceScale(*widget);
  const QRect device(QPoint(0, 0), widget->size() * scale);
  for (const QRect& part : area) {
    // A width or height of 0 would clear to the window's edge: empty parts are left out.
    const QRect cleared = QRect(part.topLeft() * scale, part.size() * scale).intersected(device);
    if (cleared.isEmpty()) continue;
    xcb_clear_area(connection, 0, window, static_cast<std::int16_t>(cleared.left()),
                   static_cast<std::int16_t>(cleared.top()), static_cast<std::uint16_t>(cleared.width()),
                   static_cast<std::uint16_t>(cleared.height()));
  }
}

bool X11WindowHasAlpha(QWidget* widget) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return false;
  const std::optional<PixelLayout> layout = WindowLayout(connection, static_cast<xcb_window_t>(widget->winId()));
  return layout && layout->HasAlpha();
}
