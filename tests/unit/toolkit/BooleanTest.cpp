// The toolkit's Boolean: made only from a bool, stored as the 16-bit word -1 or 0, never any other number.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <type_traits>

#include "toolkit/Boolean.h"

// A number such as 1 would be neither True nor False, so no number converts to a Boolean, even on request.
static_assert(!std::is_constructible_v<Boolean, int>);
static_assert(!std::is_constructible_v<Boolean, std::int16_t>);
static_assert(!std::is_constructible_v<Boolean, double>);
static_assert(!std::is_convertible_v<bool, Boolean>);  // from a bool only when written out
static_assert(!std::is_convertible_v<Boolean, int>);
static_assert(sizeof(Boolean) == 2);

namespace {
struct BooleanCase {
  const char* name;
  Boolean value;
  Boolean want;
  std::int16_t wantBits;
  bool wantBool;
  const char* wantText;
};

class BooleanCases : public testing::TestWithParam<BooleanCase> {};

TEST_P(BooleanCases, IsTrueOrFalseWithItsWordAndName) {
  const BooleanCase& c = GetParam();
  EXPECT_EQ(c.value, c.want);
  EXPECT_NE(c.value, c.want == True ? False : True);
  EXPECT_EQ(c.value.Bits(), c.wantBits);
  EXPECT_EQ(static_cast<bool>(c.value), c.wantBool);
  std::ostringstream text;
  text << c.value;
  EXPECT_EQ(text.str(), c.wantText);
}

INSTANTIATE_TEST_SUITE_P(Toolkit, BooleanCases,
                         testing::Values(BooleanCase{"true_is_True", Boolean(true), True, -1, true, "True"},
                                         BooleanCase{"false_is_False", Boolean(false), False, 0, false, "False"},
                                         BooleanCase{"default_is_False", Boolean{}, False, 0, false, "False"}),
                         [](const testing::TestParamInfo<BooleanCase>& tested) {
                           return std::string(tested.param.name);
                         });
}  // namespace
