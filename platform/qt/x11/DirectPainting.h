// Showing window images straight on X, without Qt's backing store (DirectPainting.cpp says why).
#pragma once

#include <QImage>
#include <QRegion>
#include <QRgb>
#include <cstdint>
#include <memory>

#include <xcb/xcb.h>

#include "PixelLayout.h"

class QWidget;

// A window's image, the colour its zero pixels stand for (QtSparseImage.h), and the window's outline in its own
// pixels (the shape given to the window system), or null for a window without a shape. On a window with alpha
// (depth 32) the pixels inside the outline are put opaque and those outside it fully transparent, so that a
// compositor that draws windows by their alpha and not by their shape (Xwayland's) cuts them all the same.
struct PaintedImage {
  const QImage& image;
  QRgb clearColour;
  const QRegion* outline;
};

class X11ImagePainter {
 public:
  // A painter for the widget's X window; null off X11 or where its visual is no TrueColor one of 16 or 32 bits a
  // pixel (PixelLayout.h).
  static std::unique_ptr<X11ImagePainter> For(QWidget& widget);
  ~X11ImagePainter();
  X11ImagePainter(const X11ImagePainter&) = delete;
  X11ImagePainter& operator=(const X11ImagePainter&) = delete;

  // Puts `region` (in the widget's own pixels) of the image onto the widget's window, enlarged to its device scale:
  // its rectangles gathered into a few that cover them (toolkit/CoveringAreas.h), one PutImage request each.
  void Paint(const QWidget& widget, const PaintedImage& painted, const QRegion& region);
  bool HasAlpha() const { return layout_.HasAlpha(); }
  // The PutImage requests Paint has sent so far.
  long long ImagesSent() const { return imagesSent_; }

 private:
  X11ImagePainter(xcb_connection_t* connection, std::uint32_t window, const PixelLayout& layout);

  xcb_connection_t* connection_;
  std::uint32_t window_;
  PixelLayout layout_;
  std::uint32_t gc_;
  long long imagesSent_ = 0;
};

// Makes the image the window's background in the window system, so that the window shows it from the moment it is
// mapped; false where that cannot be done (no X, a visual the painter cannot write).
bool SetPictureAsBackground(QWidget* widget, const PaintedImage& painted);
// Drops that background again: later exposures are painted by the program. A window with alpha gets the fully
// transparent pixel as its background instead, so that whatever the server clears (on mapping, on growing, through
// ClearToTransparent) is transparent until the program paints it, never left as it was.
void ClearBackground(QWidget* widget, bool alpha);
// Makes `area` (in the widget's own pixels) of a window whose background ClearBackground made transparent fully
// transparent, in the server alone: the parts of a window with alpha that have just left its outline.
void ClearToTransparent(QWidget* widget, const QRegion& area);
// Whether the widget's X window has alpha (depth 32) in a layout the painter writes.
bool X11WindowHasAlpha(QWidget* widget);
