// BMP encoding and decoding for the game's pictures.
#include "BitmapFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Converts between BMP bytes and a top-down array of RGB pixels, and moves whole files between
// disk and memory. Decoding checks every header field it depends on before touching pixel data and
// gives nothing on the first mismatch. The two encoders share PutHeaders and then write their rows
// from the bottom up, padded to the stride that the headers were computed with. RowStride serves
// both directions, so a change there alters what is read as well as what is written.
constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::int32_t PixelsPerMetre = 3780;  // 96 dots per inch
constexpr int PaletteEntries = 256;

// Builds the value from the highest byte down, so FE 02 gives 0x02FE = 766. It does no bounds
// check; the caller must know that at + size lies within the bytes.
std::uint32_t ReadLe(std::span<const unsigned char> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

void PutLe(std::vector<unsigned char>& out, std::uint32_t value, int size) {
  for (int i = 0; i < size; ++i) out.push_back(static_cast<unsigned char>((value >> (8 * i)) & 0xFF));
}

// Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
// words, so 12 bytes. Widening before the multiplication keeps it out of int range limits.
std::size_t RowStride(int width, int bitsPerPixel) {
  return ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
}

// Both headers; the pixel data starts right after the palette.
void PutHeaders(std::vector<unsigned char>& out, const Bitmap& image, int bitsPerPixel, int paletteEntries) {
  const std::uint32_t imageBytes = static_cast<std::uint32_t>(RowStride(image.width, bitsPerPixel) * image.height);
  // 54 for a 24-bit file without a palette, 54 + 4 * 256 = 1078 for an 8-bit one.
  const std::uint32_t dataOffset = FileHeaderSize + InfoHeaderSize + 4 * paletteEntries;
  out.push_back('B');
  out.push_back('M');
  PutLe(out, dataOffset + imageBytes, 4);
  PutLe(out, 0, 4);  // two reserved words
  PutLe(out, dataOffset, 4);
  PutLe(out, InfoHeaderSize, 4);
  PutLe(out, static_cast<std::uint32_t>(image.width), 4);
  PutLe(out, static_cast<std::uint32_t>(image.height), 4);  // positive: bottom-up rows
  PutLe(out, 1, 2);                                         // planes
  PutLe(out, static_cast<std::uint32_t>(bitsPerPixel), 2);
  PutLe(out, 0, 4);  // BI_RGB, uncompressed
  PutLe(out, imageBytes, 4);
  PutLe(out, PixelsPerMetre, 4);
  PutLe(out, PixelsPerMetre, 4);
  PutLe(out, static_cast<std::uint32_t>(paletteEntries), 4);
  PutLe(out, 0, 4);  // all colours important
}

void PadRow(std::vector<unsigned char>& out, std::size_t written, std::size_t stride) {
  for (; written < stride; ++written) out.push_back(0);
}

}  // namespace

std::optional<Bitmap> DecodeBmp(std::span<const unsigned char> file) {
  // The 54 bytes asked for here cover all the fixed header fields read below.
  if (file.size() < FileHeaderSize + InfoHeaderSize || file[0] != 'B' || file[1] != 'M') return std::nullopt;
  const std::uint32_t dataOffset = ReadLe(file, 10, 4);
  const std::uint32_t headerSize = ReadLe(file, 14, 4);
  const auto width = static_cast<std::int32_t>(ReadLe(file, 18, 4));
  const auto rawHeight = static_cast<std::int32_t>(ReadLe(file, 22, 4));
  const int bitsPerPixel = static_cast<int>(ReadLe(file, 28, 2));
  const std::uint32_t compression = ReadLe(file, 30, 4);
  std::uint32_t coloursUsed = ReadLe(file, 46, 4);
  if (headerSize < InfoHeaderSize || compression != 0 || (bitsPerPixel != 24 && bitsPerPixel != 8)) return std::nullopt;
  // The limits on the height also make the negation below valid, since the smallest 32-bit integer
  // has no positive counterpart.
  if (width <= 0 || rawHeight == 0 || width > 65536 || rawHeight > 65536 || rawHeight < -65536) return std::nullopt;
  const bool bottomUp = rawHeight > 0;
  const int height = bottomUp ? rawHeight : -rawHeight;
  const std::size_t stride = RowStride(width, bitsPerPixel);
  // Once this passes, every row lies inside the file. A 3x2 image of 24 bits with its data at 54
  // needs 54 + 12 * 2 = 78 bytes.
  if (dataOffset + stride * height > file.size()) return std::nullopt;

  std::vector<Rgb> palette;
  if (bitsPerPixel == 8) {
    // Zero stands for the full palette in this format; a count above 256 is treated the same way.
    if (coloursUsed == 0 || coloursUsed > PaletteEntries) coloursUsed = PaletteEntries;
    // Uses the header's own stated size, so a header longer than 40 bytes still leads to the right
    // palette start.
    const std::size_t paletteStart = FileHeaderSize + headerSize;
    // The palette must end before the pixel data, whose offset is already known to lie within the
    // file.
    if (paletteStart + 4 * coloursUsed > dataOffset) return std::nullopt;
    for (std::uint32_t i = 0; i < coloursUsed; ++i) {
      const std::size_t at = paletteStart + 4 * i;
      palette.push_back({file[at + 2], file[at + 1], file[at]});
    }
  }

  Bitmap image;
  image.width = width;
  image.height = height;
  image.bitsPerPixel = bitsPerPixel;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    // Image row 0 is the last stored row of a bottom-up file: with height 2, y = 0 reads stored
    // row 1.
    const std::size_t row = dataOffset + stride * (bottomUp ? height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      Rgb& pixel = image.pixels[static_cast<std::size_t>(y) * width + x];
      if (bitsPerPixel == 24) {
        const std::size_t at = row + 3 * static_cast<std::size_t>(x);
        pixel = {file[at + 2], file[at + 1], file[at]};
      } else {
        const unsigned index = file[row + x];
        // With a palette shorter than 256 entries a pixel can point past its end; that rejects the
        // whole file.
        if (index >= palette.size()) return std::nullopt;
        pixel = palette[index];
      }
    }
  }
  return image;
}

std::optional<Bitmap> ReadBmpFile(const std::string& path) {
  const auto bytes = ReadBinaryFile(path);
  if (!bytes) return std::nullopt;
  return DecodeBmp(*bytes);
}

std::vector<unsigned char> EncodeBmp24(const Bitmap& image) {
  std::vector<unsigned char> out;
  PutHeaders(out, image, 24, 0);
  const std::size_t stride = RowStride(image.width, 24);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb& pixel = image.At(x, y);
      out.push_back(pixel.b);
      out.push_back(pixel.g);
      out.push_back(pixel.r);
    }
    PadRow(out, 3 * static_cast<std::size_t>(image.width), stride);
  }
  return out;
}

std::optional<std::vector<unsigned char>> EncodeBmp8(const Bitmap& image, const std::vector<Rgb>& palette) {
  // An index has to fit in one byte.
  if (palette.size() > PaletteEntries) return std::nullopt;
  std::vector<unsigned char> out;
  // The header always announces 256 entries, so the loop below must write exactly that many for
  // the data offset to be right.
  PutHeaders(out, image, 8, PaletteEntries);
  for (int i = 0; i < PaletteEntries; ++i) {
    const Rgb colour = i < static_cast<int>(palette.size()) ? palette[i] : Rgb{};
    out.insert(out.end(), {colour.b, colour.g, colour.r, 0});
  }
  const std::size_t stride = RowStride(image.width, 8);
  for (int y = image.height - 1; y >= 0; --y) {
    for (int x = 0; x < image.width; ++x) {
      // If the palette repeats a colour, its first index is used.
      const auto found = std::find(palette.begin(), palette.end(), image.At(x, y));
      // The rows written so far are discarded with `out`, so the caller never gets a partial file.
      if (found == palette.end()) return std::nullopt;
      out.push_back(static_cast<unsigned char>(found - palette.begin()));
    }
    PadRow(out, static_cast<std::size_t>(image.width), stride);
  }
  return out;
}

// Replaces any existing contents and does not create missing directories. A failed open leaves the
// stream in a failed state, which the return value reports.
bool WriteBinaryFile(const std::string& path, std::span<const unsigned char> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

// An empty file gives an empty vector, not nothing, so callers that need contents must test for
// both. The stream buffer iterators keep whitespace bytes that formatted reading would skip.
std::optional<std::vector<unsigned char>> ReadBinaryFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
