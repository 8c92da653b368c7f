// Reading the program's icon into RGBA pixels, refusing what is no icon, and scaling it by whole numbers.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ArtGrid.h"
#include "BitmapFile.h"
#include "IconFile.h"
#include "IconImage.h"

namespace {

ArtGrid IconGrid() {
  std::ifstream in(POKORACER_ASSETS_DIR "/art/icon.txt");
  return ParseArtGrid(in, "icon.txt");
}

ArtGrid Grid(const std::string& text) {
  std::istringstream in(text);
  return ParseArtGrid(in, "test grid");
}

// The shipped icon reads back as the grid it was drawn from: every colour, and transparency where the grid has it.
TEST(DecodeIconImage, TheProgramsIconIsItsArtGrid) {
  const auto file = ReadBinaryFile(POKORACER_ASSETS_DIR "/pokoracer.ico");
  ASSERT_TRUE(file);
  const std::optional<RgbaImage> icon = DecodeIconImage(*file);
  ASSERT_TRUE(icon);
  const ArtGrid grid = IconGrid();
  ASSERT_EQ(icon->width, grid.width);
  ASSERT_EQ(icon->height, grid.height);
  const Bitmap colours = grid.ToBitmap();
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      const Rgb c = colours.At(x, y);
      const Rgba expected = grid.IsTransparent(x, y) ? Rgba{} : Rgba{c.r, c.g, c.b, 255};
      ASSERT_EQ(icon->At(x, y), expected) << x << "," << y;
    }
  }
}

// A grid of odd width: rows of 4-bit values padded to whole 32-bit words, and a mask row of its own padding.
TEST(DecodeIconImage, RowsThatNeedPaddingReadBack) {
  const ArtGrid grid = Grid("size 3 2\ndepth icon\nlegend\n. transparent\nR 255 0 0\nG 0 255 0\nrows\nR.G\nGR.\n");
  const std::optional<RgbaImage> icon = DecodeIconImage(EncodeIcon(grid));
  ASSERT_TRUE(icon);
  const Rgba r{255, 0, 0, 255};
  const Rgba g{0, 255, 0, 255};
  EXPECT_EQ(icon->pixels, (std::vector<Rgba>{r, Rgba{}, g, g, r, Rgba{}}));
}

std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

// A directory of one 32x32 image of 12 bytes at offset 22, and there the start of a PNG file.
std::vector<unsigned char> WithPngImage() {
  return {0, 0,  1, 0, 1, 0,    32,  32,  0,   0,    1,    0,    32,   0, 12, 0, 0,
          0, 22, 0, 0, 0, 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0,  0, 0};
}

struct RefusedCase {
  const char* name;
  std::vector<unsigned char> file;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedIcon : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedIcon, ReadsAsNothing) { EXPECT_FALSE(DecodeIconImage(GetParam().file)); }

const ArtGrid kCursorGrid = Grid("size 2 2\ndepth cursor\nlegend\n. transparent\nK 0 0 0\nrows\nK.\n.K\n");
const std::vector<unsigned char> kIcon = EncodeIcon(IconGrid());

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedIcon,
    testing::Values(RefusedCase{"Empty", {}}, RefusedCase{"CursorFile", EncodeCursor(kCursorGrid, 0, 0)},
                    RefusedCase{"NoImages", {0, 0, 1, 0, 0, 0}}, RefusedCase{"DirectoryOnly", Cut(kIcon, 22)},
                    RefusedCase{"MaskCutShort", Cut(kIcon, kIcon.size() - 1)},
                    RefusedCase{"ImageStoredAsPng", WithPngImage()}),
    [](const testing::TestParamInfo<RefusedCase>& tested) { return std::string(tested.param.name); });

// A 4x4 icon whose pixels are all different, so every output pixel shows which source pixel it came from.
RgbaImage Numbered() {
  RgbaImage image;
  image.width = 4;
  image.height = 4;
  for (int i = 0; i < 16; ++i) image.pixels.push_back(Rgba{static_cast<std::uint8_t>(i), 0, 0, 255});
  return image;
}

// The source pixel numbers of a scaled Numbered(), row by row.
std::vector<int> SourcesOf(const RgbaImage& image) {
  std::vector<int> sources;
  for (const Rgba& pixel : image.pixels) sources.push_back(pixel.r);
  return sources;
}

struct ScaleCase {
  const char* name;
  int size;
  std::vector<int> sources;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }

class ScaleIconTo : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleIconTo, TakesEachPixelFromItsSource) {
  const std::optional<RgbaImage> scaled = ScaleIcon(Numbered(), GetParam().size);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->width, GetParam().size);
  EXPECT_EQ(scaled->height, GetParam().size);
  EXPECT_EQ(SourcesOf(*scaled), GetParam().sources);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleIconTo,
    testing::Values(ScaleCase{"SameSize", 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
                    ScaleCase{"DoubleMakesTwoByTwoBlocks",
                              8,
                              {0,  0,  1,  1,  2,  2,  3,  3,  0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5, 6, 6,
                               7,  7,  4,  4,  5,  5,  6,  6,  7,  7,  8,  8,  9,  9,  10, 10, 11, 11, 8,  8, 9, 9,
                               10, 10, 11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 12, 12, 13, 13, 14, 14, 15, 15}},
                    ScaleCase{"HalfKeepsTheBottomRightOfEachBlock", 2, {5, 7, 13, 15}},
                    ScaleCase{"ThreeHalvesEnlargesTheHalf", 6, {5,  5,  5,  7,  7,  7,  5,  5,  5,  7,  7,  7,
                                                                5,  5,  5,  7,  7,  7,  13, 13, 13, 15, 15, 15,
                                                                13, 13, 13, 15, 15, 15, 13, 13, 13, 15, 15, 15}}),
    [](const testing::TestParamInfo<ScaleCase>& tested) { return std::string(tested.param.name); });

TEST(ScaleIcon, RefusesSizesThatAreNoWholeNumberScale) {
  for (int size : {0, -4, 1, 3, 5, 7}) EXPECT_FALSE(ScaleIcon(Numbered(), size)) << size;
  RgbaImage wide = Numbered();
  wide.width = 8;
  wide.height = 2;
  EXPECT_FALSE(ScaleIcon(wide, 16)) << "not square";
}

// The shipped icon at 16 pixels keeps the car's cells and the road (rows 25 and 27 of the 32), drops the marking.
TEST(ScaleIcon, TheProgramsIconAtSixteenKeepsTheRoadAndItsEdge) {
  const auto file = ReadBinaryFile(POKORACER_ASSETS_DIR "/pokoracer.ico");
  ASSERT_TRUE(file);
  const std::optional<RgbaImage> icon = DecodeIconImage(*file);
  ASSERT_TRUE(icon);
  const std::optional<RgbaImage> small = ScaleIcon(*icon, 16);
  ASSERT_TRUE(small);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(small->At(x, 12), (Rgba{110, 110, 115, 255})) << "road at " << x;
    EXPECT_EQ(small->At(x, 13), (Rgba{80, 80, 85, 255})) << "road edge at " << x;
  }
}

}  // namespace
