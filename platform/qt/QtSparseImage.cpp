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
