// The program's number rules: rounding half to even, rounding down and integer division of rounded operands.
#pragma once

#include <cmath>
#include <cstdint>
#include <string_view>

// Nearest integer, ties to the even neighbour.
inline double RoundHalfEven(double value) { return std::nearbyint(value); }

// A value stored into a 32-bit integer: rounded half to even, as every stored number is.
inline std::int32_t RoundToInt32(double value) { return static_cast<std::int32_t>(RoundHalfEven(value)); }

// Int(x): the greatest integer not above x.
inline std::int32_t Int(double value) { return static_cast<std::int32_t>(std::floor(value)); }

// a \ b: both operands rounded half to even, the quotient truncated toward zero. 0 when b rounds to 0.
inline std::int32_t IntegerDivide(double a, double b) {
  const auto dividend = static_cast<std::int64_t>(RoundHalfEven(a));
  const auto divisor = static_cast<std::int64_t>(RoundHalfEven(b));
  if (divisor == 0) return 0;
  return static_cast<std::int32_t>(dividend / divisor);
}

// The leading decimal number of `text` ("." as the decimal point, whatever the locale), 0 when there is none.
double LeadingNumber(std::string_view text);
