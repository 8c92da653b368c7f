// The GDI region wrapper: construction from rectangles through ExtCreateRegion, copies, moves, the Boolean
// operations of CombineRgn and the rectangle list of GetRegionData.
#include "RegionEngine.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "NativeWindows.h"

namespace pk {

namespace {
win::HRGN AsNative(void* handle) { return static_cast<win::HRGN>(handle); }

win::HRGN NewEmptyRegion() {
  win::HRGN region = ::CreateRectRgn(0, 0, 0, 0);
  if (region == nullptr) throw std::bad_alloc();
  return region;
}

// The region behind `region`, or a new empty one for a region that owns none; `made` keeps that one until the
// caller is done with it.
class NativeOrEmpty {
 public:
  explicit NativeOrEmpty(const GdiRegion& region)
      : made_(region.Native() == nullptr ? NewEmptyRegion() : nullptr),
        region_(made_ != nullptr ? made_ : AsNative(region.Native())) {}
  ~NativeOrEmpty() {
    if (made_ != nullptr) ::DeleteObject(made_);
  }
  NativeOrEmpty(const NativeOrEmpty&) = delete;
  NativeOrEmpty& operator=(const NativeOrEmpty&) = delete;
  win::HRGN Get() const { return region_; }

 private:
  win::HRGN made_;
  win::HRGN region_;
};

win::HRGN CopyOf(const GdiRegion& source) {
  win::HRGN copy = NewEmptyRegion();
  if (source.Native() != nullptr && ::CombineRgn(copy, AsNative(source.Native()), nullptr, RGN_COPY) == 0) {
    ::DeleteObject(copy);
    throw std::bad_alloc();
  }
  return copy;
}

void Release(void* handle) {
  if (handle != nullptr) ::DeleteObject(AsNative(handle));
}
}  // namespace

GdiRegion::GdiRegion() : handle_(NewEmptyRegion()) {}

// One block of region data, as ExtCreateRegion takes it: GDI sorts the rectangles into its bands and merges them.
GdiRegion::GdiRegion(const std::vector<RECT>& rects) : handle_(nullptr) {
  std::vector<win::RECT> kept;
  kept.reserve(rects.size());
  for (const RECT& rect : rects) {
    if (rect.left < rect.right && rect.top < rect.bottom)
      kept.push_back({rect.left, rect.top, rect.right, rect.bottom});
  }
  if (kept.empty()) {
    handle_ = NewEmptyRegion();
    return;
  }
  const std::size_t byteCount = sizeof(win::RGNDATAHEADER) + kept.size() * sizeof(win::RECT);
  std::vector<unsigned char> block(byteCount);
  win::RGNDATAHEADER header{};
  header.dwSize = sizeof(win::RGNDATAHEADER);
  header.iType = RDH_RECTANGLES;
  header.nCount = static_cast<win::DWORD>(kept.size());
  header.nRgnSize = static_cast<win::DWORD>(kept.size() * sizeof(win::RECT));
  // The bounds are filled in although Wine ignores them: the block is a well-formed one for any GDI.
  header.rcBound = kept.front();
  for (const win::RECT& rect : kept) {
    header.rcBound.left = std::min(header.rcBound.left, rect.left);
    header.rcBound.top = std::min(header.rcBound.top, rect.top);
    header.rcBound.right = std::max(header.rcBound.right, rect.right);
    header.rcBound.bottom = std::max(header.rcBound.bottom, rect.bottom);
  }
  std::memcpy(block.data(), &header, sizeof header);
  std::memcpy(block.data() + sizeof header, kept.data(), kept.size() * sizeof(win::RECT));
  handle_ = ::ExtCreateRegion(nullptr, static_cast<win::DWORD>(byteCount),
                              reinterpret_cast<const win::RGNDATA*>(block.data()));
  if (handle_ == nullptr) throw std::bad_alloc();
}

GdiRegion::GdiRegion(const GdiRegion& other) : handle_(CopyOf(other)) {}

// A moved-from region owns no system object; every view reads it as empty, and assigning to it gives it one again.
GdiRegion::GdiRegion(GdiRegion&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

GdiRegion& GdiRegion::operator=(const GdiRegion& other) {
  if (this != &other) {
    win::HRGN copy = CopyOf(other);
    Release(handle_);
    handle_ = copy;
  }
  return *this;
}

GdiRegion& GdiRegion::operator=(GdiRegion&& other) noexcept {
  if (this != &other) {
    Release(handle_);
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

GdiRegion::~GdiRegion() { Release(handle_); }

std::vector<RECT> GdiRegion::Rects() const {
  if (handle_ == nullptr) return {};
  const win::DWORD byteCount = ::GetRegionData(AsNative(handle_), 0, nullptr);
  if (byteCount < sizeof(win::RGNDATAHEADER)) return {};
  std::vector<unsigned char> block(byteCount);
  if (::GetRegionData(AsNative(handle_), byteCount, reinterpret_cast<win::RGNDATA*>(block.data())) == 0) return {};
  win::RGNDATAHEADER header{};
  std::memcpy(&header, block.data(), sizeof header);
  std::vector<RECT> rects(header.nCount);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    win::RECT rect{};
    std::memcpy(&rect, block.data() + header.dwSize + i * sizeof(win::RECT), sizeof rect);
    rects[i] = {static_cast<LONG>(rect.left), static_cast<LONG>(rect.top), static_cast<LONG>(rect.right),
                static_cast<LONG>(rect.bottom)};
  }
  return rects;
}

int GdiRegion::Classification() const {
  if (handle_ == nullptr) return NULLREGION;
  win::RECT box{};
  return ::GetRgnBox(AsNative(handle_), &box);
}

void GdiRegion::Offset(int dx, int dy) {
  if (handle_ != nullptr) ::OffsetRgn(AsNative(handle_), dx, dy);
}

std::optional<GdiRegion> CombineRegions(const GdiRegion& a, const GdiRegion& b, int mode) {
  if (mode != RGN_AND && mode != RGN_OR && mode != RGN_XOR && mode != RGN_DIFF && mode != RGN_COPY) {
    return std::nullopt;
  }
  GdiRegion result(NewEmptyRegion());
  const NativeOrEmpty first(a);
  const NativeOrEmpty second(b);
  if (::CombineRgn(AsNative(result.handle_), first.Get(), second.Get(), mode) == 0) throw std::bad_alloc();
  return result;
}

}  // namespace pk
