/*
 * Pins down the exact text produced for floats, alone and in tuples. The tables compare whole
 * strings, so a change in rounding, sign or digit count shows up at once.
 */
#include "engine/math/MathFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace pf_math_format_test {

using engine::MathFormat;

TEST(MathFormat, FixedRoundsTheExactValueWithTrueMidpointsAwayFromZero) {
  struct Case {
    float value;
    int decimals;
    const char* text;
  };
  // Rounding looks at the binary value actually stored, not at the decimal in the source: 0.125 is
  // an exact half and goes up, while 2.675f lies just below one and goes down. Halves go away from
  // zero here, so 2.5 gives 3, whereas Mathf::Round gives 2.
  const Case cases[] = {
      {1.0f, 2, "1.00"},
      {-3.0f, 2, "-3.00"},
      {0.125f, 2, "0.13"},    // an exact midpoint in binary
      {-1.125f, 2, "-1.13"},  // away from zero on the negative side too
      {0.375f, 2, "0.38"},
      {2.675f, 2, "2.67"},  // stored as 2.67499995...
      {0.005f, 2, "0.00"},  // stored as 0.00499999988...
      {1.005f, 2, "1.00"},
      {-0.001f, 2, "0.00"},  // no negative zero
      {-0.0f, 2, "0.00"},
      {0.5f, 0, "1"},
      {2.5f, 0, "3"},
      {0.0625f, 3, "0.063"},
      {1.0f, 5, "1.00000"},
      {123456.789f, 1, "123456.8"},
      {1e10f, 2, "10000000000.00"},
      {-16777216.0f, 2, "-16777216.00"},
      {3.0f, 9, "3.000000"},  // at most six decimals
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathFormat::Fixed(c.value, c.decimals), c.text) << c.value;
  }
  EXPECT_EQ(MathFormat::Fixed(std::numeric_limits<float>::infinity(), 2), "Infinity");
  EXPECT_EQ(MathFormat::Fixed(-std::numeric_limits<float>::infinity(), 2), "-Infinity");
  EXPECT_EQ(MathFormat::Fixed(std::numeric_limits<float>::quiet_NaN(), 2), "NaN");
}

TEST(MathFormat, TupleJoinsWithCommaAndSpace) {
  EXPECT_EQ(MathFormat::Tuple({1.0f, 2.5f, -3.0f}, 2), "(1.00, 2.50, -3.00)");
  EXPECT_EQ(MathFormat::Tuple({}, 2), "()");
}

}  // namespace pf_math_format_test
