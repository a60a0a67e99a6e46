/*
 * Checks that SaturatingAdd gives the plain sum when it fits the type and otherwise stays at the
 * nearer limit, for 32-bit and 64-bit signed integers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/core/SaturatingAdd.h"

namespace {

template <typename T>
struct SumCase {
  T a;
  T b;
  T sum;
};

TEST(SaturatingAddTest, SumsInRangeAndHoldsAtEitherLimit) {
  constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
  // Some rows land exactly on a limit without passing it. The lowest plus the highest value is -1,
  // since operands of opposite sign cannot overflow.
  const SumCase<std::int32_t> cases32[] = {
      {2, 3, 5},
      {-2, 3, 1},
      {kMax32 - 1, 1, kMax32},
      {kMax32, 1, kMax32},
      {kMax32, kMax32, kMax32},
      {kMin32, -1, kMin32},
      {kMin32, kMax32, -1},
      {kMin32 + 1, -1, kMin32},
  };
  for (const auto& c : cases32) {
    EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  }
  constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin64 = std::numeric_limits<std::int64_t>::min();
  // In the first row the true sum would be 400 above the maximum.
  const SumCase<std::int64_t> cases64[] = {
      {kMax64 - 100, 500, kMax64}, {kMax64, 0, kMax64}, {kMin64, -500, kMin64}, {kMax64, -1, kMax64 - 1}};
  for (const auto& c : cases64) {
    EXPECT_EQ(engine::SaturatingAdd(c.a, c.b), c.sum) << c.a << " + " << c.b;
  }
}

}  // namespace
