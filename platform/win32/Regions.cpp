// Region creation, combination and inspection on the graphics-object table.
#include "win32/Regions.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

#include "win32/GdiObjectTable.h"

namespace pk {

namespace {
RegionObject* FindRegion(HRGN region) { return FindGdiObjectAs<RegionObject>(region); }

bool IsIdentity(const XFORM& transform) {
  return transform.eM11 == 1.0f && transform.eM22 == 1.0f && transform.eM12 == 0.0f && transform.eM21 == 0.0f &&
         transform.eDx == 0.0f && transform.eDy == 0.0f;
}

// The rectangles' byte count must fit in 32 bits, as the header's size fields do; a larger count is refused
// before any byte count is trusted.
constexpr DWORD kTooManyRectangles = DWORD{1} << 27;

bool IsValidRegionData(DWORD byteCount, const RGNDATA* data) {
  if (data == nullptr || byteCount < sizeof(RGNDATAHEADER)) return false;
  const RGNDATAHEADER& header = data->rdh;
  if (header.dwSize != sizeof(RGNDATAHEADER) || header.iType != RDH_RECTANGLES) return false;
  if (header.nCount >= kTooManyRectangles) return false;
  const std::uint64_t needed = std::uint64_t{header.dwSize} + std::uint64_t{header.nCount} * sizeof(RECT);
  return byteCount >= needed;
}

// The rectangles follow the header directly; copied out because the block need not be aligned for RECT.
std::vector<RECT> RectanglesOf(const RGNDATA* data) {
  std::vector<RECT> rects(data->rdh.nCount);
  if (!rects.empty()) {
    std::memcpy(rects.data(), reinterpret_cast<const char*>(data) + data->rdh.dwSize, rects.size() * sizeof(RECT));
  }
  return rects;
}
// The game builds the outline of every course piece from the same constant tables on every tick. A region built
// from a block is kept with a copy of the block's bytes and copied when the same bytes come again at the same
// address, which skips sorting the rectangles into bands each time.
class BuiltRegions {
 public:
  RegionEngine Build(const RGNDATA* data) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    const std::size_t size = data->rdh.dwSize + std::size_t{data->rdh.nCount} * sizeof(RECT);
    const auto found = entries_.find(data);
    if (found != entries_.end() && found->second.bytes.size() == size &&
        std::memcmp(found->second.bytes.data(), bytes, size) == 0) {
      return found->second.region;
    }
    RegionEngine region(RectanglesOf(data));
    if (size <= kLargestKeptBlock) {
      if (entries_.size() >= kMostKept) entries_.clear();
      entries_.insert_or_assign(data, Entry{std::vector<unsigned char>(bytes, bytes + size), region});
    }
    return region;
  }

 private:
  // The game's blocks hold at most 44 rectangles; other callers' blocks are built afresh each time.
  static constexpr std::size_t kLargestKeptBlock = 4096;
  static constexpr std::size_t kMostKept = 256;
  struct Entry {
    std::vector<unsigned char> bytes;
    RegionEngine region;
  };
  std::unordered_map<const RGNDATA*, Entry> entries_;
};

BuiltRegions& RegionsBuilt() {
  static BuiltRegions built;
  return built;
}
}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  return AddGdiObject(RegionObject{RegionEngine(std::vector<RECT>{{left, top, right, bottom}})});
}

HRGN ExtCreateRegion(const XFORM* transform, DWORD byteCount, const RGNDATA* data) {
  if (transform != nullptr && !IsIdentity(*transform)) return 0;
  if (!IsValidRegionData(byteCount, data)) return 0;
  return AddGdiObject(RegionObject{RegionsBuilt().Build(data)});
}

int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  RegionObject* target = FindRegion(dest);
  const RegionObject* first = FindRegion(src1);
  if (target == nullptr || first == nullptr) return ERROR;
  const RegionObject* second = mode == RGN_COPY ? first : FindRegion(src2);
  if (second == nullptr) return ERROR;
  std::optional<RegionEngine> result = CombineRegions(first->region, second->region, mode);
  if (!result) return ERROR;
  target->region = std::move(*result);
  return target->region.Classification();
}

int OffsetRgn(HRGN region, int dx, int dy) {
  RegionObject* found = FindRegion(region);
  if (found == nullptr) return ERROR;
  found->region.Offset(dx, dy);
  return found->region.Classification();
}

int GetRegionType(HRGN region) {
  const RegionObject* found = FindRegion(region);
  return found != nullptr ? found->region.Classification() : ERROR;
}

std::vector<RECT> GetRegionRects(HRGN region) {
  const RegionObject* found = FindRegion(region);
  return found != nullptr ? found->region.Rects() : std::vector<RECT>{};
}

bool IsRegionHandle(HRGN region) { return FindRegion(region) != nullptr; }

}  // namespace pk
