// The toolkit's Boolean: a 16-bit truth value that is either True (all bits set, -1) or False (0), nothing else.
#pragma once

#include <cstdint>
#include <ostream>

class Boolean {
 public:
  constexpr Boolean() = default;  // False
  constexpr explicit Boolean(bool value) : bits_(value ? -1 : 0) {}
  // Only a bool makes a Boolean: a number such as 1 would be neither True nor False.
  template <typename T>
  Boolean(T) = delete;

  constexpr explicit operator bool() const { return bits_ != 0; }
  // The 16-bit word as stored: -1 for True, 0 for False.
  constexpr std::int16_t Bits() const { return bits_; }

  friend constexpr bool operator==(Boolean, Boolean) = default;

 private:
  std::int16_t bits_ = 0;
};

inline constexpr Boolean True{true};
inline constexpr Boolean False{false};

inline std::ostream& operator<<(std::ostream& out, Boolean value) { return out << (value == True ? "True" : "False"); }
