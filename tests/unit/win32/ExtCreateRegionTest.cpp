// ExtCreateRegion: valid RGNDATA blocks give the union of their rectangles; malformed ones create nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Win32TestSupport.h"
#include "win32/Regions.h"

namespace {
// Feeds ExtCreateRegion with RGNDATA blocks built in memory and checks the region that comes back,
// or that none does. RegionBlock lays out a well-formed block, which the accepting tests pass on
// unchanged. The rejecting test lets one MalformedCase alter the block, the byte count or the
// transform just before the call, and then compares the live object count with the baseline, so a
// refused call may leave nothing behind.
constexpr XFORM kIdentity{1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f};

// An RGNDATA block laid out as the region tables hold it: the 32-byte header, then the rectangles.
class RegionBlock {
 public:
  // The size is counted in 32-bit words: three rectangles give (32 + 48) / 4 = 20 words, or 80
  // bytes.
  explicit RegionBlock(const std::vector<RECT>& rects) : words_((sizeof(RGNDATAHEADER) + rects.size() * 16) / 4) {
    // The bounds of -99 to 99 fit none of the test rectangles, so the tests also show that the box
    // does not shape the region.
    RGNDATAHEADER header{32,
                         RDH_RECTANGLES,
                         static_cast<DWORD>(rects.size()),
                         static_cast<DWORD>(rects.size() * 16),
                         {-99, -99, 99, 99}};
    std::memcpy(words_.data(), &header, sizeof header);
    // Eight words are the 32 header bytes, so the rectangles start right behind them. An empty
    // vector may have a null data pointer, which memcpy must not be given.
    if (!rects.empty()) std::memcpy(words_.data() + 8, rects.data(), rects.size() * sizeof(RECT));
  }
  // This refers to the stored bytes themselves, so a change made through it shows up in what
  // Data() returns.
  RGNDATAHEADER& Header() { return *reinterpret_cast<RGNDATAHEADER*>(words_.data()); }
  const RGNDATA* Data() const { return reinterpret_cast<const RGNDATA*>(words_.data()); }
  DWORD ByteCount() const { return static_cast<DWORD>(words_.size() * 4); }

 private:
  // Words rather than bytes give the storage the alignment that the header and rectangle fields
  // need.
  std::vector<std::uint32_t> words_;
};

class ExtCreateRegionTest : public GdiLeakCheck {};

TEST_F(ExtCreateRegionTest, BandedBlockRoundTripsWithAnyBoundingBox) {
  // These are already in banded order, by top and then by left, so the same list must come back.
  const std::vector<RECT> rects = {{0, 0, 10, 2}, {0, 2, 4, 5}, {6, 2, 10, 5}};
  const RegionBlock block(rects);
  const HRGN region = ExtCreateRegion(&kIdentity, block.ByteCount(), block.Data());
  ASSERT_NE(region, 0);
  EXPECT_EQ(GetRegionRects(region), rects);
  EXPECT_EQ(GetRegionType(region), COMPLEXREGION);
  DeleteObject(region);
}

TEST_F(ExtCreateRegionTest, UnorderedOverlappingAndEmptyRectanglesAreUnited) {
  // The first two overlap between x 5 and 6 and unite to 0..10. The third has no width. The fourth
  // is reversed and adds nothing: with its corners swapped it would reach down to y 9, and the
  // expected result would differ.
  const RegionBlock block({{5, 0, 10, 5}, {0, 0, 6, 5}, {3, 3, 3, 9}, {8, 9, 2, 1}});
  const HRGN region = ExtCreateRegion(nullptr, block.ByteCount(), block.Data());
  ASSERT_NE(region, 0);
  EXPECT_EQ(GetRegionRects(region), (std::vector<RECT>{{0, 0, 10, 5}}));
  DeleteObject(region);
}

TEST_F(ExtCreateRegionTest, BlockWithoutRectanglesIsAnEmptyRegion) {
  const RegionBlock block({});
  const HRGN region = ExtCreateRegion(&kIdentity, block.ByteCount(), block.Data());
  ASSERT_NE(region, 0);
  EXPECT_EQ(GetRegionType(region), NULLREGION);
  DeleteObject(region);
}

struct MalformedCase {
  std::string name;
  std::function<void(RegionBlock&, DWORD& byteCount, XFORM& transform)> spoil;
};

class ExtCreateRegionRejects : public GdiLeakCheck, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(ExtCreateRegionRejects, MalformedInputCreatesNoObject) {
  // This block is 80 bytes long, so a byte count of 79 is one too few, and a count of four
  // rectangles would need 96.
  RegionBlock block({{0, 0, 4, 4}, {0, 4, 8, 8}, {2, 8, 3, 9}});
  DWORD byteCount = block.ByteCount();
  XFORM transform = kIdentity;
  GetParam().spoil(block, byteCount, transform);
  EXPECT_EQ(ExtCreateRegion(&transform, byteCount, block.Data()), 0);
  EXPECT_EQ(LiveGdiObjectCount(), Baseline());
}

INSTANTIATE_TEST_SUITE_P(
    Malformed, ExtCreateRegionRejects,
    ::testing::Values(
        MalformedCase{"ByteCountTooSmallForTheRectangles", [](RegionBlock&, DWORD& n, XFORM&) { n -= 1; }},
        MalformedCase{"ByteCountSmallerThanTheHeader", [](RegionBlock&, DWORD& n, XFORM&) { n = 31; }},
        MalformedCase{"ZeroByteCountOfAnUnfilledSlot", [](RegionBlock&, DWORD& n, XFORM&) { n = 0; }},
        MalformedCase{"CountLargerThanTheBlock", [](RegionBlock& b, DWORD&, XFORM&) { b.Header().nCount = 4; }},
        MalformedCase{"CountThatOverflows32Bits",
                      [](RegionBlock& b, DWORD&, XFORM&) { b.Header().nCount = 0x10000000; }},
        MalformedCase{"CountOf2To27WithTheLargestByteCount",
                      [](RegionBlock& b, DWORD& n, XFORM&) {
                        // 0x8000000 rectangles take 2^31 bytes, which with the header still fits
                        // in 32 bits and stays below the byte count set next, so comparing those
                        // sizes does not rule the block out. The 0x10000000 of the case before
                        // takes 2^32 bytes, which wraps to 0.
                        b.Header().nCount = 0x8000000;
                        n = 0xFFFFFFFF;
                      }},
        MalformedCase{"HeaderSizeNot32", [](RegionBlock& b, DWORD&, XFORM&) { b.Header().dwSize = 16; }},
        MalformedCase{"TypeNotRectangles", [](RegionBlock& b, DWORD&, XFORM&) { b.Header().iType = 2; }},
        MalformedCase{"ScalingTransform", [](RegionBlock&, DWORD&, XFORM& transform) { transform.eM11 = 2.0f; }},
        MalformedCase{"ShearingTransform", [](RegionBlock&, DWORD&, XFORM& transform) { transform.eM21 = 0.5f; }},
        MalformedCase{"TranslatingTransform", [](RegionBlock&, DWORD&, XFORM& transform) { transform.eDy = 3.0f; }},
        MalformedCase{"ZeroTransform", [](RegionBlock&, DWORD&, XFORM& transform) { transform = XFORM{}; }}),
    [](const auto& tested) { return tested.param.name; });

TEST_F(ExtCreateRegionTest, NullDataIsRejected) {
  // 64 bytes would be enough for a header and two rectangles, so the null pointer is the reason
  // for the refusal.
  EXPECT_EQ(ExtCreateRegion(nullptr, 64, nullptr), 0);
  EXPECT_EQ(LiveGdiObjectCount(), Baseline());
}
}  // namespace
