// Saving the pixels a pass is about to draw over and finding, at the pass's end, which of them changed.
#include "toolkit/ImageChanges.h"

#include <cstring>

void ImageChanges::BeforeDrawing(const PixelRows& image, const PixelArea& area) {
  if (whole_) return;
  const PixelArea part = area.Intersected(image.Rect());
  if (part.Empty()) return;
  // The usual cases are cheap: a part saved already, or one that touches nothing saved (a piece cleared where it
  // was last drawn, then painted a pixel beside it, touches its own saved part).
  bool overlaps = false;
  for (const SavedPart& saved : parts_) {
    if (saved.rect.Contains(part)) return;
    overlaps = overlaps || saved.rect.Overlaps(part);
  }
  if (!overlaps) {
    Save(image, part);
    return;
  }
  // Pixels saved before hold what was there before this pass; those must not be saved again as drawn over.
  fresh_.assign(1, part);
  for (std::size_t i = 0; i < parts_.size() && !fresh_.empty(); ++i) Subtract(fresh_, parts_[i].rect, scratch_);
  for (const PixelArea& piece : fresh_) Save(image, piece);
}

void ImageChanges::Subtract(std::vector<PixelArea>& pieces, const PixelArea& cut, std::vector<PixelArea>& scratch) {
  scratch.clear();
  for (const PixelArea& piece : pieces) {
    const PixelArea overlap = piece.Intersected(cut);
    if (overlap.Empty()) {
      scratch.push_back(piece);
      continue;
    }
    // Above and below the overlap at the piece's full width, then left and right of it at the overlap's height.
    if (overlap.top > piece.top) scratch.push_back({piece.left, piece.top, piece.right, overlap.top});
    if (overlap.bottom < piece.bottom) scratch.push_back({piece.left, overlap.bottom, piece.right, piece.bottom});
    if (overlap.left > piece.left) scratch.push_back({piece.left, overlap.top, overlap.left, overlap.bottom});
    if (overlap.right < piece.right) scratch.push_back({overlap.right, overlap.top, piece.right, overlap.bottom});
  }
  pieces.swap(scratch);
}

void ImageChanges::Save(const PixelRows& image, const PixelArea& part) {
  const auto width = static_cast<std::size_t>(part.right - part.left);
  const std::size_t offset = pixels_.size();
  pixels_.resize(offset + width * static_cast<std::size_t>(part.bottom - part.top));
  std::uint32_t* to = pixels_.data() + offset;
  for (int y = part.top; y < part.bottom; ++y, to += width) {
    std::memcpy(to, image.Row(y) + part.left, width * sizeof(std::uint32_t));
  }
  parts_.push_back({part, offset});
}

std::vector<PixelArea> ImageChanges::TakeChangedParts(const PixelRows& image) {
  std::vector<PixelArea> changed;
  if (whole_) {
    changed.push_back(image.Rect());
  } else {
    for (const SavedPart& saved : parts_) {
      const PixelArea& part = saved.rect;
      // The image was made smaller since the part was saved: what is left of it is repainted.
      if (!image.Rect().Contains(part)) {
        if (const PixelArea left = part.Intersected(image.Rect()); !left.Empty()) changed.push_back(left);
        continue;
      }
      const auto width = static_cast<std::size_t>(part.right - part.left);
      const std::uint32_t* before = pixels_.data() + saved.offset;
      for (int y = part.top; y < part.bottom; ++y, before += width) {
        if (std::memcmp(before, image.Row(y) + part.left, width * sizeof(std::uint32_t)) != 0) {
          changed.push_back(part);
          break;
        }
      }
    }
  }
  whole_ = false;
  parts_.clear();
  pixels_.clear();
  return changed;
}
