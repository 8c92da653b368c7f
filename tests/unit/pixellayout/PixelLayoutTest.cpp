// Shown colours become the bytes a TrueColor visual's pixels are made of, in its channel layout and byte order.
#include <gtest/gtest.h>

#include <vector>

#include "x11/PixelLayout.h"

namespace {
// Builds a TrueColor layout with rows padded to 32 bits. A refused layout is recorded as a failure
// and replaced by a default one, so the caller can go on without reading an empty optional.
PixelLayout Layout(std::uint8_t depth, std::uint8_t bitsPerPixel, std::uint32_t red, std::uint32_t green,
                   std::uint32_t blue, bool msbFirst = false) {
  const std::optional<PixelLayout> layout =
      TrueColorLayout(depth, XCB_VISUAL_CLASS_TRUE_COLOR, red, green, blue, bitsPerPixel, 32, msbFirst);
  EXPECT_TRUE(layout.has_value());
  return layout.value_or(PixelLayout{});
}

// `bytes` is one pixel in memory order, lowest address first; its length also sizes the buffer the
// test writes into, so it must cover the whole pixel.
struct Case {
  const char* name;
  PixelLayout layout;
  // qRgb always sets alpha to 0xff, so a transparent pixel has to be given as a plain 0.
  QRgb colour;
  std::vector<std::uint8_t> bytes;
};

class PixelCases : public ::testing::TestWithParam<Case> {};

TEST_P(PixelCases, AreWrittenInTheVisualsLayout) {
  const Case& c = GetParam();
  // The 0xaa filling exposes bytes left unwritten: the unused fourth byte of a 24-bit pixel must
  // be written as 0, not skipped.
  std::vector<std::uint8_t> written(c.bytes.size(), 0xaa);
  PutRowPixels(c.layout, &c.colour, 1, written.data());
  EXPECT_EQ(written, c.bytes);
}

// In rgb555, 0x12, 0x34 and 0x56 lose three bits each and become 2, 6 and 10; 2 << 10 | 6 << 5 |
// 10 is 0x08ca, stored low byte first as ca 08. rgb888 and argb_opaque share their masks, so depth
// 24 against 32 alone decides the last byte.
INSTANTIATE_TEST_SUITE_P(
    Visuals, PixelCases,
    ::testing::Values(
        // Each channel keeps its top bits: 0xff -> 31, 0x81 -> 32 (of 63), 0x07 -> 0.
        Case{"rgb565", Layout(16, 16, 0xf800, 0x07e0, 0x001f), qRgb(0xff, 0x81, 0x07), {0x00, 0xfc}},
        Case{"rgb565_most_significant_byte_first",
             Layout(16, 16, 0xf800, 0x07e0, 0x001f, true),
             qRgb(0xff, 0x81, 0x07),
             {0xfc, 0x00}},
        Case{"rgb555", Layout(15, 16, 0x7c00, 0x03e0, 0x001f), qRgb(0x12, 0x34, 0x56), {0xca, 0x08}},
        Case{"rgb888", Layout(24, 32, 0xff0000, 0x00ff00, 0x0000ff), qRgb(0x12, 0x34, 0x56), {0x56, 0x34, 0x12, 0x00}},
        Case{"bgr888", Layout(24, 32, 0x0000ff, 0x00ff00, 0xff0000), qRgb(0x12, 0x34, 0x56), {0x12, 0x34, 0x56, 0x00}},
        // With alpha the bits outside the channels are set for an opaque pixel and left clear for a transparent one.
        Case{"argb_opaque",
             Layout(32, 32, 0xff0000, 0x00ff00, 0x0000ff),
             qRgb(0x12, 0x34, 0x56),
             {0x56, 0x34, 0x12, 0xff}},
        Case{"argb_transparent", Layout(32, 32, 0xff0000, 0x00ff00, 0x0000ff), 0, {0, 0, 0, 0}},
        // Ten bits a channel repeat the top bits below: 0xff -> 0x3ff, 0x80 -> 0x202, 0x01 -> 0x004.
        Case{"rgb101010",
             Layout(30, 32, 0x3ff00000, 0x000ffc00, 0x000003ff),
             qRgb(0xff, 0x80, 0x01),
             {0x04, 0x08, 0xf8, 0x3f}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Three 16-bit pixels take 6 bytes and are rounded up to 8; four fill 8 exactly, and 32-bit pixels
// never need padding.
TEST(PixelRows, ArePaddedToTheScanlinePad) {
  EXPECT_EQ(Layout(16, 16, 0xf800, 0x07e0, 0x001f).RowBytes(3), 8u);
  EXPECT_EQ(Layout(16, 16, 0xf800, 0x07e0, 0x001f).RowBytes(4), 8u);
  EXPECT_EQ(Layout(24, 32, 0xff0000, 0x00ff00, 0x0000ff).RowBytes(3), 12u);
}

TEST(PixelRows, OfSeveralPixelsLieSideBySide) {
  const QRgb colours[] = {qRgb(0xff, 0, 0), qRgb(0, 0xff, 0), qRgb(0, 0, 0xff)};
  // Room for three 2-byte pixels and no row padding: PutRowPixels may write only the pixels
  // themselves.
  std::vector<std::uint8_t> written(6);
  PutRowPixels(Layout(16, 16, 0xf800, 0x07e0, 0x001f), colours, 3, written.data());
  EXPECT_EQ(written, (std::vector<std::uint8_t>{0x00, 0xf8, 0xe0, 0x07, 0x1f, 0x00}));
}

// Only RGB32's own words are sent without conversion.
TEST(PixelLayouts, SendRgb32WordsAsTheyAreOnlyInRgb32sLayout) {
  EXPECT_TRUE(Layout(24, 32, 0xff0000, 0x00ff00, 0x0000ff).IsRgb32());
  EXPECT_TRUE(Layout(32, 32, 0xff0000, 0x00ff00, 0x0000ff).IsRgb32());
  // Red and blue change places here; the next case keeps RGB32's masks and differs in byte order
  // alone.
  EXPECT_FALSE(Layout(24, 32, 0x0000ff, 0x00ff00, 0xff0000).IsRgb32());
  EXPECT_FALSE(Layout(24, 32, 0xff0000, 0x00ff00, 0x0000ff, true).IsRgb32());
  EXPECT_FALSE(Layout(16, 16, 0xf800, 0x07e0, 0x001f).IsRgb32());
}

TEST(PixelLayouts, ExistOnlyForTrueColorVisualsOf16Or32BitPixels) {
  EXPECT_FALSE(TrueColorLayout(8, XCB_VISUAL_CLASS_PSEUDO_COLOR, 0, 0, 0, 8, 32, false));
  // TrueColor, but 8 bits a pixel; the next two fail on the visual class alone and on packed
  // 24-bit pixels alone.
  EXPECT_FALSE(TrueColorLayout(8, XCB_VISUAL_CLASS_TRUE_COLOR, 0x07, 0x38, 0xc0, 8, 32, false));
  EXPECT_FALSE(TrueColorLayout(24, XCB_VISUAL_CLASS_DIRECT_COLOR, 0xff0000, 0xff00, 0xff, 32, 32, false));
  EXPECT_FALSE(TrueColorLayout(24, XCB_VISUAL_CLASS_TRUE_COLOR, 0xff0000, 0xff00, 0xff, 24, 32, false));
  EXPECT_TRUE(TrueColorLayout(16, XCB_VISUAL_CLASS_TRUE_COLOR, 0xf800, 0x07e0, 0x001f, 16, 32, false));
}
}  // namespace
