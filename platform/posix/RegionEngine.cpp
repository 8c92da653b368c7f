// The pixman region wrapper: construction from rectangles, copies, moves and the Boolean operations.
#include "RegionEngine.h"

#include <cstring>
#include <new>

namespace pk {

namespace {
void Require(pixman_bool_t ok) {
  if (!ok) throw std::bad_alloc();
}

pixman_box32_t ToBox(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }
}  // namespace

PixmanRegion::PixmanRegion() { pixman_region32_init(&region_); }

PixmanRegion::PixmanRegion(const std::vector<RECT>& rects) {
  std::vector<pixman_box32_t> boxes;
  boxes.reserve(rects.size());
  for (const RECT& rect : rects) {
    if (rect.left < rect.right && rect.top < rect.bottom) boxes.push_back(ToBox(rect));
  }
  if (boxes.empty()) {
    pixman_region32_init(&region_);
    return;
  }
  // Validates the boxes into canonical bands, merging overlaps and touching runs.
  if (!pixman_region32_init_rects(&region_, boxes.data(), static_cast<int>(boxes.size()))) {
    pixman_region32_fini(&region_);
    throw std::bad_alloc();
  }
}

PixmanRegion::PixmanRegion(const PixmanRegion& other) : PixmanRegion() {
  if (!pixman_region32_copy(&region_, other.Raw())) {
    pixman_region32_fini(&region_);
    throw std::bad_alloc();
  }
}

// The struct holds its extents and a pointer to shared or heap data, so moving it bytewise is sound; the source is
// left as a fresh empty region.
PixmanRegion::PixmanRegion(PixmanRegion&& other) noexcept {
  std::memcpy(&region_, &other.region_, sizeof region_);
  pixman_region32_init(&other.region_);
}

PixmanRegion& PixmanRegion::operator=(const PixmanRegion& other) {
  if (this != &other) Require(pixman_region32_copy(&region_, other.Raw()));
  return *this;
}

PixmanRegion& PixmanRegion::operator=(PixmanRegion&& other) noexcept {
  if (this != &other) {
    pixman_region32_fini(&region_);
    std::memcpy(&region_, &other.region_, sizeof region_);
    pixman_region32_init(&other.region_);
  }
  return *this;
}

PixmanRegion::~PixmanRegion() { pixman_region32_fini(&region_); }

std::vector<RECT> PixmanRegion::Rects() const {
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&region_, &count);
  std::vector<RECT> rects;
  rects.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) rects.push_back({boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2});
  return rects;
}

int PixmanRegion::Classification() const {
  switch (pixman_region32_n_rects(&region_)) {
    case 0:
      return NULLREGION;
    case 1:
      return SIMPLEREGION;
    default:
      return COMPLEXREGION;
  }
}

void PixmanRegion::Offset(int dx, int dy) { pixman_region32_translate(&region_, dx, dy); }

std::optional<PixmanRegion> CombineRegions(const PixmanRegion& a, const PixmanRegion& b, int mode) {
  PixmanRegion result;
  switch (mode) {
    case RGN_AND:
      Require(pixman_region32_intersect(result.Raw(), a.Raw(), b.Raw()));
      break;
    case RGN_OR:
      Require(pixman_region32_union(result.Raw(), a.Raw(), b.Raw()));
      break;
    case RGN_DIFF:
      Require(pixman_region32_subtract(result.Raw(), a.Raw(), b.Raw()));
      break;
    case RGN_XOR: {
      // pixman has no exclusive or: (a - b) united with (b - a).
      PixmanRegion onlyB;
      Require(pixman_region32_subtract(result.Raw(), a.Raw(), b.Raw()));
      Require(pixman_region32_subtract(onlyB.Raw(), b.Raw(), a.Raw()));
      Require(pixman_region32_union(result.Raw(), result.Raw(), onlyB.Raw()));
      break;
    }
    case RGN_COPY:
      result = a;
      break;
    default:
      return std::nullopt;
  }
  return result;
}

}  // namespace pk
