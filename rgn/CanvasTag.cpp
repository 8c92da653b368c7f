// Reading and writing the canvas state text.
#include "CanvasTag.h"

#include "NumberRules.h"

#include <charconv>
#include <cmath>

CanvasTag ReadCanvasTag(const std::string& tag) {
  CanvasTag state;
  const std::size_t comma = tag.find(',');
  // Only a canvas writes a comma; a number in any other Tag is somebody else's text, not a region of ours.
  if (comma == std::string::npos) return state;
  state.pendingRegion = LeadingNumber(tag.substr(0, comma));
  state.modeText = tag.substr(comma + 1);
  state.mode = LeadingNumber(state.modeText);
  return state;
}

std::string WriteCanvasTag(double pendingRegion, const std::string& modeText) {
  return NumberText(pendingRegion) + "," + modeText;
}

std::string NumberText(double value) {
  // Canvas modes are small whole numbers, written for every piece of every tick: those need no float formatting.
  const bool negativeZero = value == 0 && std::signbit(value);
  if (value == std::trunc(value) && std::abs(value) < 1e15 && !negativeZero) {
    return std::to_string(static_cast<long long>(value));
  }
  // Fifteen significant digits, as printf's %.15g, but always with "." whatever the locale.
  char buffer[64];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
  return std::string(buffer, end);
}
