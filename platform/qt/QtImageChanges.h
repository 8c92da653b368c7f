// The pixels a window's image held before this pass drew on it, so that only what really changed is repainted.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <vector>

// Most of the game's drawing repeats itself: a course piece cleared and painted again at the same snapped pixel,
// the car's frame painted over the same frame. Each drawing call saves the pixels it is about to change; when the
// pass hands its drawing to the window system, only the parts whose pixels differ from the saved ones are
// repainted, and a part that ends as it was sends nothing.
class ImageChanges {
 public:
  // Saves the pixels of `area` (clipped to the image) that are not saved yet; call before changing them.
  void BeforeDrawing(const QImage& image, const QRect& area);
  // Everything may have changed (a fill of the whole image, a resize): the whole image is repainted.
  void WholeImageChanged() { whole_ = true; }
  bool Pending() const { return whole_ || !parts_.empty(); }
  // The area whose pixels now differ from the saved ones (the whole image after WholeImageChanged), and forgets
  // what was saved.
  QRegion TakeChangedArea(const QImage& image);

 private:
  void Save(const QImage& image, const QRect& part);
  // `pieces` minus `cut`, in place: each piece that `cut` overlaps is replaced by up to four pieces around it.
  static void Subtract(std::vector<QRect>& pieces, const QRect& cut, std::vector<QRect>& scratch);

  struct SavedPart {
    QRect rect;
    std::size_t offset;  // of its first pixel in `pixels_`, row after row
  };
  bool whole_ = false;
  std::vector<SavedPart> parts_;
  std::vector<QRgb> pixels_;  // kept allocated from pass to pass
  std::vector<QRect> fresh_, scratch_;
};
