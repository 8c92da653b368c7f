// Pictures decoded from bitmap files in memory with Qt's image readers.
#include "QtInternal.h"

Picture Picture::FromBitmapFile(std::span<const unsigned char> bytes) {
  Picture picture;
  QImage image;
  if (bytes.empty() || !image.loadFromData(bytes.data(), static_cast<int>(bytes.size()))) return picture;
  auto data = std::make_shared<PictureData>();
  data->image = image.convertToFormat(QImage::Format_RGB32);
  picture.data_ = std::move(data);
  return picture;
}

int Picture::WidthPx() const { return data_ ? data_->image.width() : 0; }

int Picture::HeightPx() const { return data_ ? data_->image.height() : 0; }
