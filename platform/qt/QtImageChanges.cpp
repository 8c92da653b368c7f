// Saving the pixels a pass is about to draw over and finding, at the pass's end, which of them changed.
#include "QtImageChanges.h"

#include <algorithm>
#include <cstring>

void ImageChanges::BeforeDrawing(const QImage& image, const QRect& area) {
  if (whole_) return;
  if (image.depth() != 32) {
    whole_ = true;  // the saved pixels are 32-bit words; other images are simply repainted whole
    return;
  }
  const QRect part = area.intersected(image.rect());
  if (part.isEmpty()) return;
  // The usual cases are cheap: a part saved already, or one that touches nothing saved (a piece cleared where it
  // was last drawn, then painted a pixel beside it, touches its own saved part).
  bool overlaps = false;
  for (const SavedPart& saved : parts_) {
    if (saved.rect.contains(part)) return;
    overlaps = overlaps || saved.rect.intersects(part);
  }
  if (!overlaps) {
    Save(image, part);
    return;
  }
  // Pixels saved before hold what was there before this pass; those must not be saved again as drawn over.
  fresh_.assign(1, part);
  for (std::size_t i = 0; i < parts_.size() && !fresh_.empty(); ++i) Subtract(fresh_, parts_[i].rect, scratch_);
  for (const QRect& piece : fresh_) Save(image, piece);
}

void ImageChanges::Subtract(std::vector<QRect>& pieces, const QRect& cut, std::vector<QRect>& scratch) {
  scratch.clear();
  for (const QRect& piece : pieces) {
    const QRect overlap = piece.intersected(cut);
    if (overlap.isEmpty()) {
      scratch.push_back(piece);
      continue;
    }
    // Above and below the overlap at the piece's full width, then left and right of it at the overlap's height.
    const int left = piece.left(), right = piece.right(), top = overlap.top(), bottom = overlap.bottom();
    if (top > piece.top()) scratch.emplace_back(QPoint(left, piece.top()), QPoint(right, top - 1));
    if (bottom < piece.bottom()) scratch.emplace_back(QPoint(left, bottom + 1), QPoint(right, piece.bottom()));
    if (overlap.left() > left) scratch.emplace_back(QPoint(left, top), QPoint(overlap.left() - 1, bottom));
    if (overlap.right() < right) scratch.emplace_back(QPoint(overlap.right() + 1, top), QPoint(right, bottom));
  }
  pieces.swap(scratch);
}

void ImageChanges::Save(const QImage& image, const QRect& part) {
  const std::size_t offset = pixels_.size();
  pixels_.resize(offset + static_cast<std::size_t>(part.width()) * static_cast<std::size_t>(part.height()));
  QRgb* to = pixels_.data() + offset;
  for (int y = part.top(); y <= part.bottom(); ++y, to += part.width()) {
    std::memcpy(to, reinterpret_cast<const QRgb*>(image.constScanLine(y)) + part.left(),
                static_cast<std::size_t>(part.width()) * sizeof(QRgb));
  }
  parts_.push_back({part, offset});
}

QRegion ImageChanges::TakeChangedArea(const QImage& image) {
  QRegion changed;
  if (whole_) {
    changed = QRegion(image.rect());
  } else {
    for (const SavedPart& saved : parts_) {
      const QRect& part = saved.rect;
      if (!image.rect().contains(part)) {
        changed += part.intersected(image.rect());
        continue;
      }
      const QRgb* before = pixels_.data() + saved.offset;
      const auto rowBytes = static_cast<std::size_t>(part.width()) * sizeof(QRgb);
      for (int y = part.top(); y <= part.bottom(); ++y, before += part.width()) {
        if (std::memcmp(before, reinterpret_cast<const QRgb*>(image.constScanLine(y)) + part.left(), rowBytes) != 0) {
          changed += part;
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
