// Window images whose untouched pixels take no memory. A pixel of 0 (fully transparent) stands for the colour the
// image was last cleared to, so a new or cleared image is all zero bytes: memory the system hands out zeroed and
// maps only once it is written to. A course window spans the screen's width and half its height but is drawn on
// in a band of a few dozen rows at its bottom; the rest of it never becomes part of the process.
//
// Everything else drawn is opaque (pictures, fills, lines and text without antialiasing), premultiplied ARGB32
// whose opaque pixels are the same words as RGB32's; the rare partly transparent pixel is shown blended over the
// clear colour.
#pragma once

#include <QImage>
#include <QRgb>

// An image of `width` x `height` whose every pixel is 0.
QImage ZeroedImage(int width, int height);

// The colour a stored pixel shows on the screen.
inline QRgb ShownPixel(QRgb stored, QRgb clearColour) {
  const unsigned alpha = qAlpha(stored);
  if (alpha == 255) return stored;
  if (stored == 0) return clearColour | 0xff000000u;
  const unsigned rest = 255 - alpha;
  const auto blend = [rest](unsigned pixel, unsigned under) { return pixel + (under * rest + 127) / 255; };
  return qRgb(static_cast<int>(blend(qRed(stored), qRed(clearColour))),
              static_cast<int>(blend(qGreen(stored), qGreen(clearColour))),
              static_cast<int>(blend(qBlue(stored), qBlue(clearColour))));
}
