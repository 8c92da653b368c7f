// Icon decoding (ICONDIR, then a BITMAPINFOHEADER of twice the height: colour rows, then mask rows, both bottom-up)
// and the whole-number scaling of the icon.
#include "IconImage.h"

#include <cstdint>
#include <vector>

namespace {

// Turns the first image of an icon file into top-down RGBA pixels and resizes such an image
// without blending colours. DecodeIconImage follows the directory entry to the DIB, and ReadDib
// validates its header and works out where the palette, colour rows and mask rows lie. The pixel
// loop then reads through those offsets without further range checks, so it depends on ReadDib
// having compared them with the image size. ScaleIcon works on the decoded pixels alone and
// combines Halved and Enlarged to reach a size.
constexpr std::uint32_t kIconType = 1;
constexpr std::size_t kDirectoryHeader = 6;
constexpr std::size_t kDirectoryEntry = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;

std::uint32_t ReadLe(std::span<const unsigned char> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

std::size_t Stride(int width, int bits) { return ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4; }

// The value of pixel x in a packed row of `bits`-bit values, most significant bits first.
unsigned PackedValue(std::span<const unsigned char> row, int x, int bits) {
  // For 4 bits and x = 3, bit is 12, so the value sits in byte 1 with shift 0. Values never
  // straddle bytes because `bits` is 1, 4 or 8 here.
  const int bit = x * bits;
  const int shift = 8 - bits - bit % 8;
  return (row[bit / 8] >> shift) & ((1u << bits) - 1);
}

// Filled in by ReadDib. The offsets count from the start of the DIB, not of the file, and the
// palette stays empty for 24 and 32 bits.
struct Dib {
  int width = 0;
  int height = 0;  // of the picture: half the header's height, which counts the mask rows too
  int bits = 0;
  std::vector<Rgba> palette;
  std::size_t colourRows = 0;  // offset of the bottom colour row
  std::size_t maskRows = 0;    // offset of the bottom mask row
};

std::optional<Dib> ReadDib(std::span<const unsigned char> image) {
  if (image.size() < kInfoHeaderSize || ReadLe(image, 0, 4) < kInfoHeaderSize) return std::nullopt;
  Dib dib;
  const std::uint32_t headerSize = ReadLe(image, 0, 4);
  dib.width = static_cast<std::int32_t>(ReadLe(image, 4, 4));
  const auto doubledHeight = static_cast<std::int32_t>(ReadLe(image, 8, 4));
  dib.bits = static_cast<int>(ReadLe(image, 14, 2));
  const std::uint32_t compression = ReadLe(image, 16, 4);
  std::uint32_t colours = ReadLe(image, 32, 4);
  if (compression != 0 || dib.width <= 0 || dib.width > 256 || doubledHeight <= 0 || doubledHeight > 512 ||
      doubledHeight % 2 != 0) {
    return std::nullopt;
  }
  dib.height = doubledHeight / 2;
  const bool paletted = dib.bits == 1 || dib.bits == 4 || dib.bits == 8;
  if (!paletted && dib.bits != 24 && dib.bits != 32) return std::nullopt;
  // Zero means a full palette, 16 entries for 4 bits; a count too large for the depth is cut to
  // the same number.
  if (paletted && (colours == 0 || colours > (1u << dib.bits))) colours = 1u << dib.bits;
  if (!paletted) colours = 0;
  const std::size_t paletteStart = headerSize;
  dib.colourRows = paletteStart + 4 * static_cast<std::size_t>(colours);
  dib.maskRows = dib.colourRows + Stride(dib.width, dib.bits) * dib.height;
  // The mask rows must be present even for 32-bit images, because the decoding loop slices them
  // for every depth.
  if (dib.maskRows + Stride(dib.width, 1) * dib.height > image.size()) return std::nullopt;
  for (std::uint32_t i = 0; i < colours; ++i) {
    const std::size_t at = paletteStart + 4 * i;
    dib.palette.push_back({image[at + 2], image[at + 1], image[at], 255});
  }
  return dib;
}

Rgba ColourAt(std::span<const unsigned char> row, const Dib& dib, int x) {
  if (dib.bits == 24 || dib.bits == 32) {
    const std::size_t at = static_cast<std::size_t>(x) * (dib.bits / 8);
    // Stored as blue, green, red and, for 32 bits, alpha.
    return {row[at + 2], row[at + 1], row[at], dib.bits == 32 ? row[at + 3] : std::uint8_t{255}};
  }
  const unsigned index = PackedValue(row, x, dib.bits);
  // An index past a short palette gives opaque black, so one stray pixel doesn't reject the icon.
  return index < dib.palette.size() ? dib.palette[index] : Rgba{0, 0, 0, 255};
}

// Starts out fully transparent, as a default Rgba has alpha 0.
RgbaImage Blank(int width, int height) {
  RgbaImage image;
  image.width = width;
  image.height = height;
  image.pixels.resize(static_cast<std::size_t>(width) * height);
  return image;
}

// Every pixel becomes a block of factor x factor pixels.
RgbaImage Enlarged(const RgbaImage& image, int factor) {
  RgbaImage out = Blank(image.width * factor, image.height * factor);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      out.pixels[static_cast<std::size_t>(y) * out.width + x] = image.At(x / factor, y / factor);
    }
  }
  return out;
}

// The bottom-right pixel of every 2x2 block.
RgbaImage Halved(const RgbaImage& image) {
  RgbaImage out = Blank(image.width / 2, image.height / 2);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      out.pixels[static_cast<std::size_t>(y) * out.width + x] = image.At(2 * x + 1, 2 * y + 1);
    }
  }
  return out;
}

}  // namespace

std::optional<RgbaImage> DecodeIconImage(std::span<const unsigned char> file) {
  if (file.size() < kDirectoryHeader + kDirectoryEntry || ReadLe(file, 0, 2) != 0 || ReadLe(file, 2, 2) != kIconType ||
      ReadLe(file, 4, 2) == 0) {
    return std::nullopt;
  }
  const std::size_t entry = kDirectoryHeader;
  const std::uint32_t bytes = ReadLe(file, entry + 8, 4);
  const std::uint32_t offset = ReadLe(file, entry + 12, 4);
  // Testing the offset first keeps the subtraction from going below zero, and comparing this way
  // avoids a 32-bit sum of offset and length that could wrap.
  if (offset > file.size() || bytes > file.size() - offset) return std::nullopt;
  const std::span<const unsigned char> image = file.subspan(offset, bytes);
  // These four bytes begin a PNG signature; such an image has no DIB header to read.
  if (image.size() >= 4 && image[0] == 0x89 && image[1] == 'P' && image[2] == 'N' && image[3] == 'G')
    return std::nullopt;
  const std::optional<Dib> dib = ReadDib(image);
  if (!dib) return std::nullopt;

  RgbaImage out = Blank(dib->width, dib->height);
  const std::size_t colourStride = Stride(dib->width, dib->bits);
  const std::size_t maskStride = Stride(dib->width, 1);
  for (int y = 0; y < dib->height; ++y) {
    // Both row sets are stored bottom-up: in a 32-row icon, y = 0 comes from stored row 31.
    const int fromBottom = dib->height - 1 - y;
    const auto colours = image.subspan(dib->colourRows + colourStride * fromBottom, colourStride);
    const auto mask = image.subspan(dib->maskRows + maskStride * fromBottom, maskStride);
    for (int x = 0; x < dib->width; ++x) {
      Rgba pixel = ColourAt(colours, *dib, x);
      // 32-bit images carry their own alpha; for the others a set mask bit lets the screen show through.
      if (dib->bits != 32 && PackedValue(mask, x, 1) == 1) pixel = Rgba{};
      out.pixels[static_cast<std::size_t>(y) * dib->width + x] = pixel;
    }
  }
  return out;
}

std::optional<RgbaImage> ScaleIcon(const RgbaImage& icon, int size) {
  // Only square icons are scaled. A size of zero has to be refused here, since it would pass the
  // remainder tests below.
  if (icon.width <= 0 || icon.width != icon.height || size <= 0) return std::nullopt;
  // Whole multiples go first: 64 is also a multiple of half of 32, but taking that path would
  // throw away three quarters of the pixels.
  if (size % icon.width == 0) return Enlarged(icon, size / icon.width);
  // For a 32-pixel icon, 48 halves it to 16 and enlarges by 3, and 16 uses factor 1; 40 is a
  // multiple of neither and gives nothing.
  if (icon.width % 2 == 0 && size % (icon.width / 2) == 0) return Enlarged(Halved(icon), size / (icon.width / 2));
  return std::nullopt;
}
