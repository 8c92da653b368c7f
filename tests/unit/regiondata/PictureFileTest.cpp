// The embedded picture files, design pictures, icon and cursor: formats, sizes, backgrounds and identities.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "BitmapFile.h"
#include "EmbeddedAssets.h"
#include "RegionDataTesting.h"

namespace {

// Reads the embedded BMP, icon and cursor files as raw bytes and checks their headers, sizes,
// colours and identities. Le picks a little-endian field out of a header, highest byte first, so
// 28 00 00 00 gives 40; it does no range check, so the caller must know that the field lies inside
// the file. HasBmpLayout uses it to check the headers and reports the first mismatch, while
// DecodeBmp supplies the pixels wherever colours are compared.
std::uint32_t Le(std::span<const unsigned char> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[at + i];
  return value;
}

// The form of std::equal with both ends compares the lengths too, so a file that is only the
// beginning of another differs from it.
bool SameBytes(std::span<const unsigned char> a, std::span<const unsigned char> b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

// The file layout every picture shares: both headers, bottom-up rows padded to four bytes, no compression, and
// a full 256-entry palette for 8-bit pictures.
testing::AssertionResult HasBmpLayout(std::span<const unsigned char> file, int width, int height, int bits) {
  // 54 is the 14-byte file header plus the 40-byte info header. The length is tested first, which
  // keeps the header reads below within the file.
  if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return testing::AssertionFailure() << "no BMP header";
  if (Le(file, 2, 4) != file.size()) return testing::AssertionFailure() << "file size field";
  if (Le(file, 14, 4) != 40) return testing::AssertionFailure() << "not a BITMAPINFOHEADER";
  // A top-down BMP stores a negative height, so it fails here; the message casts the field to
  // signed to show it as such.
  if (static_cast<int>(Le(file, 18, 4)) != width || static_cast<int>(Le(file, 22, 4)) != height) {
    return testing::AssertionFailure() << "size " << Le(file, 18, 4) << "x"
                                       << static_cast<std::int32_t>(Le(file, 22, 4));
  }
  if (Le(file, 26, 2) != 1 || static_cast<int>(Le(file, 28, 2)) != bits || Le(file, 30, 4) != 0) {
    return testing::AssertionFailure() << "planes, bit count or compression";
  }
  // Four bytes for each palette entry, 1024 in all.
  const std::uint32_t palette = bits == 8 ? 256 * 4 : 0;
  // Rounds a row up to a multiple of four bytes: 69 pixels at 8 bits take 69 bytes, and (69 + 3) /
  // 4 * 4 = 72.
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * bits / 8 + 3) / 4 * 4;
  if (Le(file, 10, 4) != 54 + palette) return testing::AssertionFailure() << "pixel data offset";
  // Equality also rules out bytes after the last row. A 69x35 picture at 8 bits needs 54 + 1024 +
  // 72 * 35 = 3598 bytes.
  if (file.size() != 54 + palette + stride * height) return testing::AssertionFailure() << "row padding";
  return testing::AssertionSuccess();
}

TEST(PictureFiles, HaveTheCataloguedSizeDepthAndBackground) {
  for (int k = 0; k < PictureSlotCount; ++k) {
    SCOPED_TRACE("picture " + std::to_string(k));
    const CatalogueEntry& entry = Catalogue[k];
    EXPECT_TRUE(HasBmpLayout(PictureBitmap(k), entry.width, entry.height, entry.bits));
    const auto image = DecodeBmp(PictureBitmap(k));
    ASSERT_TRUE(image.has_value());
    // The top left pixel is the one the outline tests take as the background.
    const Rgb corner = image->At(0, 0);
    EXPECT_EQ(corner.r, entry.background.r);
    EXPECT_EQ(corner.g, entry.background.g);
    EXPECT_EQ(corner.b, entry.background.b);
  }
}

// 10000 is a valid region index but has no picture file, so it gives an empty span like the
// others.
TEST(PictureFiles, NoPictureOutsideTheIndexRange) {
  EXPECT_TRUE(PictureBitmap(-1).empty());
  EXPECT_TRUE(PictureBitmap(40).empty());
  EXPECT_TRUE(PictureBitmap(10000).empty());
}

TEST(PictureFiles, CopiesAreByteForByteTheSameAndEveryOtherPictureDiffers) {
  // Maps a picture to the first member of its group, or to itself when it is in none, so two
  // results are equal only for pictures listed as copies.
  auto groupOf = [](int k) {
    for (const auto& group : SameImageGroups) {
      if (std::find(group.begin(), group.end(), k) != group.end()) return group.front();
    }
    return k;
  };
  for (int a = 0; a < PictureSlotCount; ++a) {
    for (int b = a + 1; b < PictureSlotCount; ++b) {
      // Checks both directions: a listed copy that has changed fails, and so does an unlisted
      // picture that equals another.
      EXPECT_EQ(SameBytes(PictureBitmap(a), PictureBitmap(b)), groupOf(a) == groupOf(b)) << a << " and " << b;
    }
  }
}

TEST(PictureFiles, CarsOfOneFrameDifferOnlyInColour) {
  for (int frame = 0; frame < 4; ++frame) {
    const auto first = DecodeBmp(PictureBitmap(17 + frame));
    ASSERT_TRUE(first.has_value());
    for (int car = 1; car < 3; ++car) {
      // Each car has four frames in a row from 17 on: car 2, frame 3 is 17 + 8 + 3 = 28.
      const auto other = DecodeBmp(PictureBitmap(17 + 4 * car + frame));
      ASSERT_TRUE(other.has_value());
      // Same shape, and the body colour at the car's middle is another one.
      for (int i = 0; i < first->width * first->height; ++i) {
        // Compares whether a pixel is background, each picture against its own corner, so the body
        // colours do not matter.
        EXPECT_EQ(first->pixels[i] == first->At(0, 0), other->pixels[i] == other->At(0, 0));
      }
      EXPECT_NE(first->At(7, 6), other->At(7, 6)) << "car " << car << " frame " << frame;
    }
  }
}

TEST(DesignPictures, AreTheFormsPictures) {
  EXPECT_TRUE(SameBytes(DesignPictureBitmap(DesignPicture::MainFormPicture), PictureBitmap(16)));
  EXPECT_TRUE(SameBytes(DesignPictureBitmap(DesignPicture::frmPlayerPicture), PictureBitmap(17)));
  EXPECT_TRUE(SameBytes(DesignPictureBitmap(DesignPicture::frmStartPicture), PictureBitmap(37)));
}

TEST(DesignPictures, GaugeIsPicture34WithoutItsTopRow) {
  const auto design = DesignPictureBitmap(DesignPicture::frmGuagePicture);
  EXPECT_TRUE(HasBmpLayout(design, 69, 35, 8));
  const auto gauge = DecodeBmp(design);
  const auto picture = DecodeBmp(PictureBitmap(34));
  ASSERT_TRUE(gauge.has_value() && picture.has_value());
  for (int y = 0; y < 35; ++y) {
    // y + 1 skips the picture's top row. ASSERT stops at the first wrong pixel instead of
    // reporting up to 35 * 69 of them.
    for (int x = 0; x < 69; ++x) ASSERT_EQ(gauge->At(x, y), picture->At(x, y + 1)) << x << "," << y;
  }
}

// Directory of an icon or cursor file with one 32x32 image.
struct IconImage {
  // word1 and word2 depend on the type: planes and bit count in an icon, the hot spot's x and y in
  // a cursor.
  int type, width, height, colours, word1, word2, bits;
  std::uint32_t bytes, offset;
};

IconImage ReadIconDirectory(std::span<const unsigned char> file) {
  // The directory is 6 bytes of header and a 16-byte entry, whose last field, at 18, says where
  // the image starts. The depth is read from the image's own header at offset + 14, because a
  // cursor's entry has no field for it.
  const std::uint32_t offset = Le(file, 18, 4);
  return {static_cast<int>(Le(file, 2, 2)),
          file[6],
          file[7],
          file[8],
          static_cast<int>(Le(file, 10, 2)),
          static_cast<int>(Le(file, 12, 2)),
          static_cast<int>(Le(file, offset + 14, 2)),
          Le(file, 14, 4),
          offset};
}

TEST(IconAndCursor, IconIs32By32With16Colours) {
  const auto file = ProgramIconFile();
  // 22 bytes hold the directory header and one entry.
  ASSERT_GE(file.size(), 22u);
  const IconImage icon = ReadIconDirectory(file);
  EXPECT_EQ(icon.type, 1);
  EXPECT_EQ(Le(file, 4, 2), 1u);
  EXPECT_EQ(icon.width, 32);
  EXPECT_EQ(icon.height, 32);
  EXPECT_EQ(icon.colours, 16);
  EXPECT_EQ(icon.bits, 4);
  EXPECT_EQ(icon.offset + icon.bytes, file.size());
  // A row of 32 pixels takes 16 bytes at 4 bits and 4 bytes in the mask: 40 + 64 + 512 + 128 =
  // 744.
  EXPECT_EQ(icon.bytes, 40u + 16 * 4 + 32 * 16 + 32 * 4);  // header, palette, colour rows, mask rows
}

TEST(IconAndCursor, CursorIsATwoColourHandWithItsHotSpotOnTheFingertip) {
  const auto file = HandCursorFile();
  ASSERT_GE(file.size(), 22u);
  const IconImage cursor = ReadIconDirectory(file);
  EXPECT_EQ(cursor.type, 2);
  EXPECT_EQ(cursor.width, 32);
  EXPECT_EQ(cursor.height, 32);
  EXPECT_EQ(cursor.colours, 2);
  EXPECT_EQ(cursor.bits, 1);
  EXPECT_EQ(cursor.word1, 5);
  EXPECT_EQ(cursor.word2, 0);
  ASSERT_EQ(cursor.offset + cursor.bytes, file.size());
  // Fixes the size at 40 + 8 + 256 = 304 bytes, so the mask reads below stay inside the file.
  ASSERT_EQ(cursor.bytes, 40u + 2 * 4 + 2 * 32 * 4);
  // The hot spot pixel is drawn (not masked out), and nothing is drawn above the fingertip's row.
  const std::size_t xorRows = cursor.offset + 40 + 8;
  // The mask follows the 32 colour rows of 4 bytes each.
  const std::size_t andRows = xorRows + 32 * 4;
  // Rows are stored bottom-up and the highest bit is the leftmost pixel. For (5, 0) this reads
  // byte 4 * 31 + 0 = 124 of the mask and shifts it by 2; a 0 bit means the cursor draws there.
  auto masked = [&](int x, int y) { return (file[andRows + 4 * (31 - y) + x / 8] >> (7 - x % 8)) & 1; };
  EXPECT_EQ(masked(5, 0), 0);
  int drawnInTopRow = 0;
  for (int x = 0; x < 32; ++x) drawnInTopRow += masked(x, 0) == 0;
  // The count includes the hot spot pixel, so the fingertip is at most three pixels wide.
  EXPECT_LE(drawnInTopRow, 3);
}

}  // namespace
