// Pictures decoded from bitmap and icon files in memory by GDI, kept as 32-bit pixels.
#include <cstring>

#include "Win32Internal.h"

PictureData::~PictureData() {
  if (icon != nullptr) ::DestroyIcon(icon);
}

namespace {
std::uint32_t Read32(std::span<const unsigned char> bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24));
}
unsigned Read16(std::span<const unsigned char> bytes, std::size_t at) {
  return static_cast<unsigned>(bytes[at] | (bytes[at + 1] << 8));
}

// Draws into a fresh top-down 32-bit image of the given size filled with `background`, then takes its pixels.
template <typename Draw>
std::shared_ptr<PictureData> Render(int width, int height, std::uint32_t background, Draw draw) {
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return nullptr;
  PersistentImage canvas;
  canvas.Resize(width, height, background);
  if (canvas.bits == nullptr || !draw(canvas.dc)) return nullptr;
  ::GdiFlush();
  auto data = std::make_shared<PictureData>();
  data->width = width;
  data->height = height;
  data->pixels.assign(canvas.bits, canvas.bits + static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (std::uint32_t& pixel : data->pixels) pixel &= 0xFFFFFFu;
  return data;
}

// A BMP file: the file header, then a BITMAPINFO and, at the header's offset, the pixels, in whatever depth and
// compression GDI reads.
std::shared_ptr<PictureData> DecodeBitmap(std::span<const unsigned char> bytes) {
  if (bytes.size() < 14 + 40) return nullptr;
  const std::uint32_t bitsAt = Read32(bytes, 10);
  const auto* info = reinterpret_cast<const ::BITMAPINFO*>(bytes.data() + 14);
  if (Read32(bytes, 14) < 40 || bitsAt >= bytes.size()) return nullptr;
  const int width = info->bmiHeader.biWidth;
  const int height = info->bmiHeader.biHeight < 0 ? -info->bmiHeader.biHeight : info->bmiHeader.biHeight;
  // The header is copied: GDI may read it at any alignment, but the copy keeps the palette that follows it.
  std::vector<unsigned char> header(bytes.begin() + 14, bytes.begin() + bitsAt);
  const void* pixels = bytes.data() + bitsAt;
  return Render(width, height, 0, [&](win::HDC dc) {
    return ::StretchDIBits(dc, 0, 0, width, height, 0, 0, width, height, pixels,
                           reinterpret_cast<const ::BITMAPINFO*>(header.data()), DIB_RGB_COLORS, SRCCOPY) > 0;
  });
}

// An icon file: the largest image of its directory becomes the icon, and its pixels over the dialogs' grey.
std::shared_ptr<PictureData> DecodeIcon(std::span<const unsigned char> bytes) {
  const unsigned count = Read16(bytes, 4);
  if (count == 0 || bytes.size() < 6 + 16 * static_cast<std::size_t>(count)) return nullptr;
  std::size_t best = 0;
  int bestArea = -1;
  for (unsigned i = 0; i < count; ++i) {
    const std::size_t entry = 6 + 16 * static_cast<std::size_t>(i);
    const int width = bytes[entry] == 0 ? 256 : bytes[entry];
    const int height = bytes[entry + 1] == 0 ? 256 : bytes[entry + 1];
    if (width * height > bestArea) {
      bestArea = width * height;
      best = entry;
    }
  }
  const std::uint32_t size = Read32(bytes, best + 8);
  const std::uint32_t offset = Read32(bytes, best + 12);
  if (offset > bytes.size() || size > bytes.size() - offset) return nullptr;
  const int width = bytes[best] == 0 ? 256 : bytes[best];
  const int height = bytes[best + 1] == 0 ? 256 : bytes[best + 1];
  std::vector<unsigned char> image(bytes.begin() + offset, bytes.begin() + offset + size);
  const ::HICON icon = ::CreateIconFromResourceEx(image.data(), size, TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR);
  if (icon == nullptr) return nullptr;
  auto data = Render(width, height, ToPixel(pk::RGB(0xF0, 0xF0, 0xF0)), [&](win::HDC dc) {
    return ::DrawIconEx(dc, 0, 0, icon, width, height, 0, nullptr, DI_NORMAL) != FALSE;
  });
  if (data == nullptr) {
    ::DestroyIcon(icon);
    return nullptr;
  }
  data->icon = icon;
  return data;
}
}  // namespace

Picture Picture::FromBitmapFile(std::span<const unsigned char> bytes) {
  Picture picture;
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
    picture.data_ = DecodeBitmap(bytes);
  } else if (bytes.size() >= 6 && Read16(bytes, 0) == 0 && Read16(bytes, 2) == 1) {
    picture.data_ = DecodeIcon(bytes);
  }
  return picture;
}

int Picture::WidthPx() const { return data_ ? data_->width : 0; }

int Picture::HeightPx() const { return data_ ? data_->height : 0; }
