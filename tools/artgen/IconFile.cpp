// Icon and cursor files: a directory entry, then a DIB of twice the height holding the colour rows and the
// transparency mask, both bottom-up.
#include "IconFile.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

// Builds the bytes of a one-image icon or cursor from a character grid. Both encoders check the
// grid first and throw before any output exists, then append directory, DIB header, palette,
// colour rows and mask rows to one buffer in that fixed order. The directory and the header state
// the image size ahead of the pixels, so the size sums in the encoders must agree with what
// PutPalette and PutPackedRows later append.
constexpr int IconType = 1;
constexpr int CursorType = 2;
// A 6-byte header plus one 16-byte entry. The DIB follows directly, so this is also the image
// offset written into the entry.
constexpr std::uint32_t DirectorySize = 6 + 16;
constexpr std::uint32_t InfoHeaderSize = 40;

void PutLe(std::vector<unsigned char>& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

// Bytes per row, rounded up to a multiple of four as DIB rows require: 33 one-bit pixels give (33
// + 31) / 32 = 2 words, so 8 bytes.
std::size_t Stride(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

// The directory with its one entry. For an icon the two words after the reserved byte are planes and bit
// count; for a cursor they are the hot spot.
void PutDirectory(std::vector<unsigned char>& out, int type, const ArtGrid& grid, int colours, int word1, int word2,
                  std::uint32_t imageBytes) {
  PutLe(out, 0, 2);
  PutLe(out, static_cast<std::uint32_t>(type), 2);
  PutLe(out, 1, 2);
  // Width and height have one byte each; a side of 256 becomes 0, which the format reads as 256.
  out.push_back(static_cast<unsigned char>(grid.width));
  out.push_back(static_cast<unsigned char>(grid.height));
  out.push_back(static_cast<unsigned char>(colours));
  out.push_back(0);
  PutLe(out, static_cast<std::uint32_t>(word1), 2);
  PutLe(out, static_cast<std::uint32_t>(word2), 2);
  // Counts the DIB header, palette and both sets of rows, but not the directory.
  PutLe(out, imageBytes, 4);
  PutLe(out, DirectorySize, 4);
}

void PutInfoHeader(std::vector<unsigned char>& out, const ArtGrid& grid, int bits, int paletteEntries,
                   std::uint32_t maskedBytes) {
  PutLe(out, InfoHeaderSize, 4);
  PutLe(out, static_cast<std::uint32_t>(grid.width), 4);
  PutLe(out, static_cast<std::uint32_t>(2 * grid.height), 4);  // colour rows and mask rows together
  PutLe(out, 1, 2);
  PutLe(out, static_cast<std::uint32_t>(bits), 2);
  PutLe(out, 0, 4);
  PutLe(out, maskedBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  PutLe(out, static_cast<std::uint32_t>(paletteEntries), 4);
  PutLe(out, 0, 4);
}

void PutPalette(std::vector<unsigned char>& out, const std::vector<Rgb>& palette) {
  // Palette entries are stored blue, green, red and a zero byte.
  for (const Rgb& c : palette) out.insert(out.end(), {c.b, c.g, c.r, 0});
}

// Rows of `bits`-bit values from the bottom row up, most significant bits first.
template <typename Value>
void PutPackedRows(std::vector<unsigned char>& out, const ArtGrid& grid, int bits, Value value) {
  const std::size_t stride = Stride(grid.width, bits);
  for (int y = grid.height - 1; y >= 0; --y) {
    std::vector<unsigned char> row(stride, 0);
    for (int x = 0; x < grid.width; ++x) {
      const int bit = x * bits;
      // With 4 bits, x = 0 gets shift 4 and x = 1 gets shift 0, both in byte 0. This holds only
      // when `bits` divides 8, and `value` must fit in `bits` bits or it spills into its
      // neighbour.
      const int shift = 8 - bits - bit % 8;
      row[bit / 8] = static_cast<unsigned char>(row[bit / 8] | (value(x, y) << shift));
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

void PutMask(std::vector<unsigned char>& out, const ArtGrid& grid) {
  PutPackedRows(out, grid, 1, [&](int x, int y) { return grid.IsTransparent(x, y) ? 1 : 0; });
}

}  // namespace

std::vector<unsigned char> EncodeIcon(const ArtGrid& grid) {
  std::vector<Rgb> palette{Rgb{0, 0, 0}};
  for (const Rgb& colour : grid.Palette()) {
    // Leaves out repeated colours, black included, so that they don't count towards the limit of
    // 16.
    if (std::find(palette.begin(), palette.end(), colour) == palette.end()) palette.push_back(colour);
  }
  if (palette.size() > 16) throw std::runtime_error("an icon has at most 16 colours");
  // Fills the unused entries with black. The search below takes the first match, so black still
  // maps to entry 0.
  palette.resize(16);
  // For 32x32 this is 16 * 32 + 4 * 32 = 640 bytes, which makes imageBytes 40 + 64 + 640 = 744.
  const auto masked =
      static_cast<std::uint32_t>(Stride(grid.width, 4) * grid.height + Stride(grid.width, 1) * grid.height);
  const std::uint32_t imageBytes = InfoHeaderSize + 16 * 4 + masked;
  std::vector<unsigned char> out;
  PutDirectory(out, IconType, grid, 16, 1, 4, imageBytes);
  PutInfoHeader(out, grid, 4, 16, masked);
  PutPalette(out, palette);
  const Bitmap image = grid.ToBitmap();
  PutPackedRows(out, grid, 4, [&](int x, int y) {
    return static_cast<int>(std::find(palette.begin(), palette.end(), image.At(x, y)) - palette.begin());
  });
  PutMask(out, grid);
  return out;
}

std::vector<unsigned char> EncodeCursor(const ArtGrid& grid, int hotX, int hotY) {
  const Rgb black{0, 0, 0};
  const Rgb white{255, 255, 255};
  for (const Rgb& colour : grid.Palette()) {
    if (colour != black && colour != white) throw std::runtime_error("a cursor is drawn in black and white only");
  }
  if (hotX < 0 || hotY < 0 || hotX >= grid.width || hotY >= grid.height) {
    throw std::runtime_error("the hot spot lies outside the cursor");
  }
  const auto masked = static_cast<std::uint32_t>(2 * Stride(grid.width, 1) * grid.height);
  const std::uint32_t imageBytes = InfoHeaderSize + 2 * 4 + masked;
  std::vector<unsigned char> out;
  PutDirectory(out, CursorType, grid, 2, hotX, hotY, imageBytes);
  PutInfoHeader(out, grid, 1, 2, masked);
  PutPalette(out, {black, white});
  const Bitmap image = grid.ToBitmap();
  // A transparent cell needs colour bit 0 beside its mask bit 1; with both bits set Windows would
  // invert the screen there.
  PutPackedRows(out, grid, 1, [&](int x, int y) { return !grid.IsTransparent(x, y) && image.At(x, y) == white; });
  PutMask(out, grid);
  return out;
}
