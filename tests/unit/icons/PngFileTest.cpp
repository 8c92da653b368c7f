// The PNG files of the icons: signature, chunks with their CRCs, the header, and the pixels after inflating.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "PngFile.h"

namespace {

// Encodes small images and takes the bytes apart again without the encoder's help: ChunksOf splits
// what follows the signature into chunks and checks their CRCs with zlib, and the tests compare
// the chunk order, the header and the inflated rows with bytes written out by hand. A chunk whose
// CRC is wrong is still returned, marked by its flag, so that a test can name it.
struct Chunk {
  std::string type;
  std::vector<unsigned char> data;
  bool crcMatches = false;
};

// PNG stores its numbers most significant byte first. Nothing is checked here: the caller must
// know that four bytes follow `at`.
std::uint32_t Be32(const std::vector<unsigned char>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         bytes[at + 3];
}

// The chunks after the signature; stops at anything that runs past the end.
std::vector<Chunk> ChunksOf(const std::vector<unsigned char>& png) {
  std::vector<Chunk> chunks;
  std::size_t at = 8;
  // Twelve bytes is the smallest chunk: length, type and CRC of four bytes each, around no data.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = Be32(png, at);
    if (at + 12 + length > png.size()) break;
    Chunk chunk;
    chunk.type.assign(png.begin() + at + 4, png.begin() + at + 8);
    chunk.data.assign(png.begin() + at + 8, png.begin() + at + 8 + length);
    // The CRC covers the type and the data but not the length, so it starts four bytes into the
    // chunk.
    const uLong crc = crc32(0L, png.data() + at + 4, 4 + length);
    chunk.crcMatches = crc == Be32(png, at + 8 + length);
    chunks.push_back(chunk);
    at += 12 + length;
  }
  return chunks;
}

RgbaImage Sample() {
  RgbaImage image;
  image.width = 3;
  image.height = 2;
  image.pixels = {{255, 0, 0, 255}, {0, 255, 0, 128}, {0, 0, 0, 0}, {1, 2, 3, 4}, {250, 251, 252, 253}, {9, 9, 9, 255}};
  return image;
}

TEST(EncodePng, SignatureAndChunksInOrderWithTheirCrcs) {
  const std::vector<unsigned char> png = EncodePng(Sample());
  ASSERT_GE(png.size(), 8u);
  EXPECT_EQ(std::vector<unsigned char>(png.begin(), png.begin() + 8),
            (std::vector<unsigned char>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));
  const std::vector<Chunk> chunks = ChunksOf(png);
  ASSERT_EQ(chunks.size(), 3u);
  EXPECT_EQ(chunks[0].type, "IHDR");
  EXPECT_EQ(chunks[1].type, "IDAT");
  EXPECT_EQ(chunks[2].type, "IEND");
  EXPECT_TRUE(chunks[2].data.empty());
  for (const Chunk& chunk : chunks) EXPECT_TRUE(chunk.crcMatches) << chunk.type;
  // ChunksOf stops silently at bytes it cannot read as a chunk; only this sum shows them.
  std::size_t total = 8;
  for (const Chunk& chunk : chunks) total += 12 + chunk.data.size();
  EXPECT_EQ(total, png.size()) << "nothing after IEND";
}

TEST(EncodePng, HeaderSaysRgbaOfEightBitsUnfilteredNotInterlaced) {
  const std::vector<Chunk> chunks = ChunksOf(EncodePng(Sample()));
  ASSERT_FALSE(chunks.empty());
  // Width 3 and height 2 in four bytes each, then 8 bits per channel and colour type 6, which is
  // RGBA.
  EXPECT_EQ(chunks[0].data, (std::vector<unsigned char>{0, 0, 0, 3, 0, 0, 0, 2, 8, 6, 0, 0, 0}));
}

TEST(EncodePng, PixelsInflateToFilterBytesAndRgbaRows) {
  const std::vector<Chunk> chunks = ChunksOf(EncodePng(Sample()));
  ASSERT_EQ(chunks.size(), 3u);
  // Each of the two rows is one filter byte and three pixels of four bytes: 26 bytes in all.
  std::vector<unsigned char> rows(2 * (1 + 3 * 4));
  uLongf length = rows.size();
  ASSERT_EQ(uncompress(rows.data(), &length, chunks[1].data.data(), chunks[1].data.size()), Z_OK);
  EXPECT_EQ(length, rows.size());
  EXPECT_EQ(rows, (std::vector<unsigned char>{0, 255, 0, 0, 255, 0,   255, 0,   128, 0, 0, 0, 0,
                                              0, 1,   2, 3, 4,   250, 251, 252, 253, 9, 9, 9, 255}));
}

TEST(EncodePng, AnImageWithoutPixelsGivesNoFile) {
  EXPECT_TRUE(EncodePng(RgbaImage{}).empty());
  RgbaImage short_ = Sample();
  short_.pixels.pop_back();
  EXPECT_TRUE(EncodePng(short_).empty()) << "fewer pixels than its size";
}

}  // namespace
