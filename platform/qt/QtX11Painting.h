// Showing window images straight on X, without Qt's backing store (QtX11Painting.cpp says why).
#pragma once

#include <QImage>
#include <QRegion>
#include <QRgb>
#include <cstdint>
#include <memory>

#include <xcb/xcb.h>

class QWidget;

// A window's image and the colour its zero pixels stand for (QtSparseImage.h).
struct PaintedImage {
  const QImage& image;
  QRgb clearColour;
};

class X11ImagePainter {
 public:
  // A painter for the widget's X window; null off X11 or where the server keeps pixels in another layout.
  static std::unique_ptr<X11ImagePainter> For(QWidget& widget);
  ~X11ImagePainter();
  X11ImagePainter(const X11ImagePainter&) = delete;
  X11ImagePainter& operator=(const X11ImagePainter&) = delete;

  // Puts `region` (in the widget's own pixels) of the image onto the widget's window, enlarged to its device scale.
  void Paint(const QWidget& widget, const PaintedImage& painted, const QRegion& region);

 private:
  X11ImagePainter(xcb_connection_t* connection, std::uint32_t window, std::uint8_t depth);

  xcb_connection_t* connection_;
  std::uint32_t window_;
  std::uint8_t depth_;
  std::uint32_t gc_;
};

// Makes the image the window's background in the window system, so that the window shows it from the moment it is
// mapped; false where that cannot be done (no X, an unusual pixel format).
bool SetPictureAsBackground(QWidget* widget, const PaintedImage& painted);
// Drops that background again: later exposures are painted by the program.
void ClearBackground(QWidget* widget);
