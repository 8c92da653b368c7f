// Writing PNG files: 8-bit RGBA pixels, compressed with zlib.
#pragma once

#include <cstdint>
#include <vector>

struct Rgba {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  std::uint8_t a = 0;  // 0 transparent, 255 opaque
  friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<Rgba> pixels;  // row by row from the top, left to right

  const Rgba& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// A PNG of the image: colour type 6 (RGBA, 8 bits per channel), not interlaced, no filtering, and no chunks besides
// IHDR, IDAT and IEND, so the bytes depend on the pixels alone (a rebuild writes the same file). Empty for an image
// without pixels or with fewer pixels than its size asks for.
std::vector<unsigned char> EncodePng(const RgbaImage& image);
