// Reading the number at the start of a text, the way the program reads stored numbers.
#include "NumberRules.h"

#include <charconv>
#include <limits>
#include <system_error>

double LeadingNumber(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  const std::size_t start = at;
  auto isDigit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  while (isDigit(at)) ++at;
  const bool wholeDigits = at > start;
  if (at < text.size() && text[at] == '.' && (wholeDigits || isDigit(at + 1))) {
    ++at;
    while (isDigit(at)) ++at;
  }
  if (at == start) return 0.0;
  // from_chars reads "." as the decimal point whatever the C locale says, and rounds correctly.
  double value = 0.0;
  const auto result = std::from_chars(text.data() + start, text.data() + at, value, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  return negative ? -value : value;
}
