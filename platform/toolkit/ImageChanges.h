// The pixels a window's image held before this pass drew on it, so that only what really changed is repainted.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/PixelArea.h"

// Most of the game's drawing repeats itself: a course piece cleared and painted again at the same snapped pixel,
// the car's frame painted over the same frame. Each drawing call saves the pixels it is about to change; when the
// pass hands its drawing to the window system, only the parts whose pixels differ from the saved ones are
// repainted, and a part that ends as it was sends nothing (under Wine every repaint request is a round trip to the
// server, on X each is a request of its own).
class ImageChanges {
 public:
  // Saves the pixels of `area` (clipped to the image) that are not saved yet; call before changing them, with the
  // backend's pending drawing flushed into `image`.
  void BeforeDrawing(const PixelRows& image, const PixelArea& area);
  // Everything may have changed (a fill of the whole image, a resize): the whole image is repainted.
  void WholeImageChanged() { whole_ = true; }
  bool Pending() const { return whole_ || !parts_.empty(); }
  // The saved parts whose pixels now differ, none overlapping another (the whole image after WholeImageChanged),
  // and forgets what was saved.
  std::vector<PixelArea> TakeChangedParts(const PixelRows& image);

 private:
  void Save(const PixelRows& image, const PixelArea& part);
  // `pieces` minus `cut`, in place: each piece that `cut` overlaps is replaced by up to four pieces around it.
  static void Subtract(std::vector<PixelArea>& pieces, const PixelArea& cut, std::vector<PixelArea>& scratch);

  struct SavedPart {
    PixelArea rect;
    std::size_t offset;  // of its first pixel in `pixels_`, row after row
  };
  bool whole_ = false;
  std::vector<SavedPart> parts_;
  std::vector<std::uint32_t> pixels_;  // kept allocated from pass to pass
  std::vector<PixelArea> fresh_, scratch_;
};
