// The state of a canvas form kept as text in its Tag: "pending region,mode".
#pragma once

#include <string>

struct CanvasTag {
  double pendingRegion = 0;  // handle of the region collected since the last apply; 0 when none
  double mode = 0;
  std::string modeText;  // the text after the first comma, unchanged
};

// Each field is the numeric value of its leading number text; a text without one counts as 0. A Tag without a
// comma is not a canvas state and reads as no pending region and mode 0.
CanvasTag ReadCanvasTag(const std::string& tag);
// The Tag text of a canvas state, as ReadCanvasTag reads it back: the pending region's number, a comma, then
// `modeText` as it is.
std::string WriteCanvasTag(double pendingRegion, const std::string& modeText);
// A number as text without trailing zeros, as the tag stores it (1 -> "1", 2.5 -> "2.5").
std::string NumberText(double value);
