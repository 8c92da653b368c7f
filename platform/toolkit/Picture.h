// A picture decoded from BMP (or ICO/CUR) bytes, cheap to copy, drawn by forms and controls.
#pragma once

#include <memory>
#include <span>

struct PictureData;  // backend image

class Picture {
 public:
  Picture() = default;
  // Decodes a bitmap file held in memory; an undecodable file gives an empty picture.
  static Picture FromBitmapFile(std::span<const unsigned char> bytes);

  bool IsEmpty() const { return !data_; }
  int WidthPx() const;
  int HeightPx() const;
  const PictureData* Data() const { return data_.get(); }

 private:
  std::shared_ptr<const PictureData> data_;
};
