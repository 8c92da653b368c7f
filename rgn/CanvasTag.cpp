// Reading and writing the canvas state text.
#include "CanvasTag.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

double LeadingNumber(const std::string& text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  const std::size_t start = at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  bool digits = false;
  while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
    ++at;
    digits = true;
  }
  if (at < text.size() && text[at] == '.') {
    ++at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
      ++at;
      digits = true;
    }
  }
  if (!digits) return 0;
  // The number's text is copied so that the C library never reads past it (no locale-dependent separator).
  std::string number = text.substr(start, at - start);
  double value = 0;
  std::sscanf(number.c_str(), "%lf", &value);
  return value;
}

CanvasTag ReadCanvasTag(const std::string& tag) {
  CanvasTag state;
  const std::size_t comma = tag.find(',');
  state.pendingRegion = LeadingNumber(tag.substr(0, comma));
  state.modeText = comma == std::string::npos ? std::string() : tag.substr(comma + 1);
  state.mode = LeadingNumber(state.modeText);
  return state;
}

std::string NumberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}
