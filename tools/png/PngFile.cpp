// PNG encoding: the signature, then length-prefixed chunks each closed by the CRC-32 of its type and data.
#include "PngFile.h"

#include <zlib.h>

#include <array>
#include <string_view>

namespace {

// Encodes an RGBA image as a complete PNG in memory. EncodePng lays the pixels out as scan lines,
// compresses them in one go and wraps the result in a single IDAT chunk between IHDR and IEND. An
// empty vector signals failure all the way through, which works because a valid zlib stream is
// never empty.
constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kBitDepth = 8;
constexpr unsigned char kColourTypeRgba = 6;
constexpr unsigned char kNoFilter = 0;

// PNG integers are stored high byte first, unlike those in BMP and ICO files.
void PutBe32(std::vector<unsigned char>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
}

void PutChunk(std::vector<unsigned char>& out, std::string_view type, const std::vector<unsigned char>& data) {
  // The length counts the data alone, 13 for IHDR and 0 for IEND, while the CRC below starts at
  // the type.
  PutBe32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeStart = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
  PutBe32(out, static_cast<std::uint32_t>(crc));
}

std::vector<unsigned char> HeaderData(const RgbaImage& image) {
  std::vector<unsigned char> data;
  PutBe32(data, static_cast<std::uint32_t>(image.width));
  PutBe32(data, static_cast<std::uint32_t>(image.height));
  data.insert(data.end(),
              {kBitDepth, kColourTypeRgba, 0 /* deflate */, 0 /* adaptive filtering */, 0 /* no interlace */});
  return data;
}

// Each row is its filter byte followed by the row's pixels.
std::vector<unsigned char> ScanLines(const RgbaImage& image) {
  std::vector<unsigned char> lines;
  // One filter byte and four bytes per pixel in each row: 32x32 takes 32 * (1 + 128) = 4128 bytes.
  lines.reserve(static_cast<std::size_t>(image.height) * (1 + 4 * static_cast<std::size_t>(image.width)));
  for (int y = 0; y < image.height; ++y) {
    lines.push_back(kNoFilter);
    for (int x = 0; x < image.width; ++x) {
      const Rgba& pixel = image.At(x, y);
      lines.insert(lines.end(), {pixel.r, pixel.g, pixel.b, pixel.a});
    }
  }
  return lines;
}

std::vector<unsigned char> Compressed(const std::vector<unsigned char>& bytes) {
  // The worst-case size goes in as the buffer's capacity; compress2 replaces it with the length
  // really used, to which the buffer is then cut.
  uLongf length = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<unsigned char> out(length);
  if (compress2(out.data(), &length, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION) != Z_OK) {
    return {};
  }
  out.resize(length);
  return out;
}

}  // namespace

std::vector<unsigned char> EncodePng(const RgbaImage& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() < static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) {
    return {};
  }
  const std::vector<unsigned char> pixels = Compressed(ScanLines(image));
  if (pixels.empty()) return {};
  std::vector<unsigned char> out(kSignature.begin(), kSignature.end());
  PutChunk(out, "IHDR", HeaderData(image));
  PutChunk(out, "IDAT", pixels);
  PutChunk(out, "IEND", {});
  return out;
}
