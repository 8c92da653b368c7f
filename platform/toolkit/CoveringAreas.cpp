// The changed parts of a window's image gathered into a few covering rectangles (CoveringAreas.h says why).
#include "toolkit/CoveringAreas.h"

#include <cstddef>

namespace {
constexpr std::size_t MostPartsJoinedPairwise = 400;

long long AreaOf(const PixelArea& area) { return static_cast<long long>(area.Width()) * area.Height(); }

// A rectangle to send and how many pixels of the parts it covers (the parts do not overlap).
struct Cover {
  PixelArea area;
  long long partPixels;
};

// The pixels that the bounding rectangle of both would send beyond their parts' own.
long long WasteOfJoining(const Cover& a, const Cover& b) {
  return AreaOf(a.area.United(b.area)) - a.partPixels - b.partPixels;
}
}  // namespace

std::vector<PixelArea> CoveringAreas(const std::vector<PixelArea>& parts) {
  // A tick's changes come in tens of parts; only an exposure of a whole shaped window comes in thousands, and for
  // it trying every pair again after each join would cost milliseconds: it goes as one rectangle, sent in strips.
  if (parts.size() > MostPartsJoinedPairwise) {
    PixelArea bounds;
    for (const PixelArea& part : parts) bounds = bounds.United(part);
    return bounds.Empty() ? std::vector<PixelArea>{} : std::vector<PixelArea>{bounds};
  }
  std::vector<Cover> covers;
  covers.reserve(parts.size());
  for (const PixelArea& part : parts) {
    if (!part.Empty()) covers.push_back({part, AreaOf(part)});
  }
  // Joins any two whose joining wastes little, until no two do; a joined cover may now pay to join one it passed.
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < covers.size(); ++i) {
      for (std::size_t j = i + 1; j < covers.size();) {
        if (WasteOfJoining(covers[i], covers[j]) <= PixelsWorthARequest) {
          covers[i] = {covers[i].area.United(covers[j].area), covers[i].partPixels + covers[j].partPixels};
          covers[j] = covers.back();
          covers.pop_back();
          joined = true;
          j = i + 1;  // the grown cover may join those it was checked against already
        } else {
          ++j;
        }
      }
    }
  }
  std::vector<PixelArea> areas;
  areas.reserve(covers.size());
  for (const Cover& cover : covers) areas.push_back(cover.area);
  return areas;
}
