// Reading and writing Windows BMP files: uncompressed 24-bit colour, or 8-bit with a 256-colour palette.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Bitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 24;    // as stored in the file: 24, or 8 with a palette
  std::vector<Rgb> pixels;  // row by row from the top, left to right

  const Rgb& At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Parses a BMP file with a BITMAPINFOHEADER (or a larger header), 24-bit or 8-bit, uncompressed, stored
// bottom-up or top-down. Returns nothing for anything else or for a truncated file.
std::optional<Bitmap> DecodeBmp(std::span<const unsigned char> file);
std::optional<Bitmap> ReadBmpFile(const std::string& path);

// A bottom-up 24-bit BMP of the pixels.
std::vector<unsigned char> EncodeBmp24(const Bitmap& image);

// A bottom-up 8-bit BMP. Every pixel colour must be in the palette (at most 256 colours); the palette is
// written in the order given and filled up to 256 entries with black. Returns nothing when a colour is missing.
std::optional<std::vector<unsigned char>> EncodeBmp8(const Bitmap& image, const std::vector<Rgb>& palette);

bool WriteBinaryFile(const std::string& path, std::span<const unsigned char> bytes);
std::optional<std::vector<unsigned char>> ReadBinaryFile(const std::string& path);
