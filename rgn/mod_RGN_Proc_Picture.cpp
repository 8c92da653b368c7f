// The sizes of the forty pictures in twips: pixel sizes times 15, whatever the screen's factors.
#include <array>

#include "mod_RGN_Proc.h"

namespace {
struct PictureSize {
  std::int32_t width;
  std::int32_t height;
};

constexpr std::array<PictureSize, 40> PictureSizes{{
    {255, 165}, {255, 165}, {255, 165},  {240, 855}, {1215, 315}, {1035, 540}, {255, 165}, {255, 165},
    {105, 210}, {420, 360}, {240, 180},  {255, 165}, {420, 360},  {180, 285},  {120, 165}, {180, 285},
    {240, 855}, {255, 165}, {255, 165},  {255, 165}, {255, 165},  {255, 165},  {255, 165}, {255, 165},
    {255, 165}, {255, 165}, {255, 165},  {255, 165}, {255, 165},  {255, 165},  {135, 240}, {120, 165},
    {240, 180}, {420, 360}, {1035, 540}, {255, 165}, {765, 375},  {1215, 315}, {105, 210}, {420, 360},
}};

// The index is compared by value with 0 to 39: 3.0 matches 3, 3.5 matches nothing.
const PictureSize* FindPicture(double index) {
  for (int k = 0; k < static_cast<int>(PictureSizes.size()); ++k) {
    if (index == k) return &PictureSizes[k];
  }
  return nullptr;
}
}  // namespace

namespace mod_RGN_Proc {

std::int32_t GetPictureWidth(double index) {
  const PictureSize* size = FindPicture(index);
  return size ? size->width : 0;
}

std::int32_t GetPictureHeight(double index) {
  const PictureSize* size = FindPicture(index);
  return size ? size->height : 0;
}

}  // namespace mod_RGN_Proc
