#include "engine/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr double kNumberFormatTestNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kNumberFormatTestInf = std::numeric_limits<double>::infinity();

struct DoubleFormatCase {
  double value;
  std::string expected;
};

struct PrecisionFormatCase {
  double value;
  int decimals;
  std::string expected;
};

TEST(NumberFormatN0, GroupsRoundsAndNeverShowsNegativeZero) {
  const std::vector<DoubleFormatCase> cases = {
      {0.0, "0"},
      {999.0, "999"},
      {1000.0, "1,000"},
      {12345.0, "12,345"},
      {1234567.0, "1,234,567"},
      {-1234.5, "-1,235"},
      // True midpoints go away from zero; values just below a half (the doubles nearest 0.5 and 2.5 from
      // beneath) go down.
      {0.5, "1"},
      {2.5, "3"},
      {-2.5, "-3"},
      {0.49999999999999994, "0"},
      {2.4999999999999996, "2"},
      {999.5, "1,000"},
      {-999999.5, "-1,000,000"},
      // A negative that rounds to zero, and negative zero itself.
      {-0.4, "0"},
      {-0.0, "0"},
      {5e-324, "0"},
      // Large values print every exact digit of the double.
      {1e20, "100,000,000,000,000,000,000"},
      {1e300,
       "1,000,000,000,000,000,052,504,760,255,204,420,248,704,468,581,108,159,154,915,854,115,511,802,457,"
       "988,"
       "908,195,786,371,375,080,447,864,043,704,443,832,883,878,176,942,523,235,360,430,575,644,792,184,786,"
       "706,"
       "982,848,387,200,926,575,803,737,830,233,794,788,090,059,368,953,234,970,799,945,081,119,038,967,640,"
       "880,"
       "074,652,742,780,142,494,579,258,788,820,056,842,838,115,669,472,196,386,865,459,400,540,160"},
      {kNumberFormatTestNaN, "NaN"},
      {kNumberFormatTestInf, "Infinity"},
      {-kNumberFormatTestInf, "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFormat::FormatN0(c.value), c.expected) << "value " << c.value;
  }
}

TEST(NumberFormatN0, WholeNumbersCoverTheFullInt64Range) {
  EXPECT_EQ(NumberFormat::FormatN0(std::int64_t{0}), "0");
  EXPECT_EQ(NumberFormat::FormatN0(std::int64_t{-1}), "-1");
  EXPECT_EQ(NumberFormat::FormatN0(std::int64_t{-123456}), "-123,456");
  EXPECT_EQ(NumberFormat::FormatN0(std::numeric_limits<std::int64_t>::max()), "9,223,372,036,854,775,807");
  EXPECT_EQ(NumberFormat::FormatN0(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
  // Plain int and unsigned arguments take the exact integer path, not the double one.
  EXPECT_EQ(NumberFormat::FormatN0(12345), "12,345");
  EXPECT_EQ(NumberFormat::FormatN0(4000000000u), "4,000,000,000");
}

TEST(NumberFormatG, MatchesDotNetGeneralFormat) {
  const std::vector<DoubleFormatCase> cases = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.5, "1.5"},
      {-2.5, "-2.5"},
      {100.0, "100"},
      {1234567.891, "1234567.891"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {2.0 / 3.0, "0.666666666666667"},
      {123456789012345678.0, "1.23456789012346E+17"},
      // Fixed notation ends at an exponent of 15 and below -4.
      {1e14, "100000000000000"},
      {999999999999999.0, "999999999999999"},
      {1e15, "1E+15"},
      {0.0001, "0.0001"},
      {0.000123456, "0.000123456"},
      {0.00001, "1E-05"},
      {-1.5e-5, "-1.5E-05"},
      // Rounding to 15 digits: an exact midpoint goes up, just below it goes down, and a carry can move
      // the value into the other notation.
      {1000000000000005.0, "1.00000000000001E+15"},
      {1000000000000004.0, "1E+15"},
      {999999999999999.5, "1E+15"},
      {0.00009999999999999999, "0.0001"},
      {1e300, "1E+300"},
      {-1e-300, "-1E-300"},
      {5e-324, "4.94065645841247E-324"},
      {std::numeric_limits<double>::max(), "1.79769313486232E+308"},
      {kNumberFormatTestNaN, "NaN"},
      {kNumberFormatTestInf, "Infinity"},
      {-kNumberFormatTestInf, "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFormat::FormatG(c.value), c.expected) << "value " << c.value;
  }
}

// .NET's float.ToString(): seven significant digits of the float's exact value. The double form would
// show the binary approximation of 0.1f.
TEST(NumberFormatGSingle, MatchesDotNetFloatText) {
  const struct {
    float value;
    const char* expected;
  } cases[] = {
      {1.5f, "1.5"},
      {0.1f, "0.1"},
      {-2.0f, "-2"},
      {1.0f / 3.0f, "0.3333333"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {1e7f, "1E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {3.4028235e38f, "3.402823E+38"},
      {0.0f, "0"},
      {16777216.0f, "1.677722E+07"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFormat::FormatGSingle(c.value), c.expected) << "value " << c.value;
  }
  EXPECT_EQ(NumberFormat::FormatG(0.1f), "0.100000001490116");
}

TEST(NumberFormatFixed, RoundsTheExactBinaryValue) {
  const std::vector<PrecisionFormatCase> cases = {
      {2.675, 2, "2.67"},  // really 2.67499999...
      {1.005, 2, "1.00"},  // really 1.00499999...
      {9.995, 2, "9.99"},
      {0.125, 2, "0.13"},  // exact midpoints
      {-0.125, 2, "-0.13"},
      {0.375, 2, "0.38"},
      {2.5, 0, "3"},
      {9.9951, 2, "10.00"},
      {3.14159, 2, "3.14"},
      {0.0, 2, "0.00"},
      {-0.001, 2, "0.00"},
      {0.00001, 3, "0.000"},
      {12345.678, 1, "12345.7"},  // no grouping
      {-7.0, 3, "-7.000"},
      {1e20, 2, "100000000000000000000.00"},
      // More decimals than the shortest form shows the exact expansion, not padding zeros.
      {0.1, 20, "0.10000000000000000555"},
      {1.23, -1, "1"},  // negative decimals count as none
      {kNumberFormatTestNaN, 2, "NaN"},
      {-kNumberFormatTestInf, 2, "-Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFormat::FormatFixed(c.value, c.decimals), c.expected)
        << "value " << c.value << ", decimals " << c.decimals;
  }
}

TEST(NumberFormatFixed, DecimalsAreCappedAtNinetyNine) {
  EXPECT_EQ(NumberFormat::FormatFixed(1.0, 500), "1." + std::string(99, '0'));
}

TEST(NumberFormatD, ZeroPadsAfterTheSign) {
  struct Case {
    std::int64_t value;
    int digits;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {5, 2, "05"},
      {-5, 2, "-05"},
      {0, 2, "00"},
      {123, 2, "123"},
      {-123, 2, "-123"},
      {42, 5, "00042"},
      {7, 0, "7"},
      {0, 0, "0"},
      {std::numeric_limits<std::int64_t>::min(), 1, "-9223372036854775808"},
      {std::numeric_limits<std::int64_t>::max(), 21, "009223372036854775807"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFormat::FormatD(c.value, c.digits), c.expected)
        << "value " << c.value << ", digits " << c.digits;
  }
  EXPECT_EQ(NumberFormat::FormatD(1, 1000).size(), 99u);
}

TEST(NumberFormatPercentInvariant, ScalesGroupsAndAddsSpacedSign) {
  const std::vector<PrecisionFormatCase> cases = {
      {0.25, 0, "25 %"},
      {1.0, 0, "100 %"},
      {0.005, 0, "1 %"},
      {12.345, 0, "1,235 %"},
      {-0.25, 0, "-25 %"},
      {0.0, 0, "0 %"},
      {-0.001, 0, "0 %"},
      {0.125, 0, "13 %"},  // 12.5, an exact midpoint
      {-0.125, 0, "-13 %"},
      {0.015625, 2, "1.56 %"},
      {0.015625, 3, "1.563 %"},
      {0.12345, 2, "12.35 %"},
      {123456.78, 0, "12,345,678 %"},
      // The scaling is a decimal shift of the exact value: 0.015 is 0.01499999..., so 1.4999... %, where a
      // floating-point 0.015 * 100 would have rounded to exactly 1.5 and printed "2 %".
      {0.015, 0, "1 %"},
      {kNumberFormatTestNaN, 0, "NaN"},
      {kNumberFormatTestInf, 0, "Infinity"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NumberFormat::FormatPercentInvariant(c.value, c.decimals), c.expected)
        << "value " << c.value << ", decimals " << c.decimals;
  }
}

TEST(NumberFormatPercentInvariant, LargestDoubleShiftsInsteadOfOverflowing) {
  const double largest = std::numeric_limits<double>::max();
  std::string percent = NumberFormat::FormatPercentInvariant(largest, 0);
  EXPECT_EQ(percent.substr(0, 12), "17,976,931,3");
  std::erase(percent, ',');
  EXPECT_EQ(percent, NumberFormat::FormatFixed(largest, 0) + "00 %");
}

}  // namespace
}  // namespace engine
