// Zeroed window images (see QtSparseImage.h).
#include "QtSparseImage.h"

#include <cstdlib>

QImage ZeroedImage(int width, int height) {
  const auto rowBytes = static_cast<qsizetype>(width) * 4;
  // calloc takes large blocks straight from the system, which zeroes them without touching a page.
  void* pixels = std::calloc(static_cast<std::size_t>(height), static_cast<std::size_t>(rowBytes));
  if (pixels == nullptr) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(0);
    return image;
  }
  return QImage(static_cast<uchar*>(pixels), width, height, rowBytes, QImage::Format_ARGB32_Premultiplied, std::free,
                pixels);
}

QImage ShownImage(const QImage& image, QRgb clearColour) {
  QImage shown(image.size(), QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    auto* to = reinterpret_cast<QRgb*>(shown.scanLine(y));
    for (int x = 0; x < image.width(); ++x) to[x] = ShownPixel(from[x], clearColour);
  }
  return shown;
}
