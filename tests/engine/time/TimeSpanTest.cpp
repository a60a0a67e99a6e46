/*
 * Checks TimeSpan, a signed 64-bit count of 100 ns ticks, from construction through splitting and
 * totals to arithmetic and ordering. The factories take a double in some unit, cut it to whole
 * ticks towards zero and saturate at the ends of the range. The operators saturate too, so a
 * result that is too large stops at the nearest end and does not wrap.
 */
#include "engine/time/TimeSpan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
namespace {

TEST(TimeSpanComponents, SplitLikeDotNetIncludingNegatives) {
  struct Case {
    TimeSpan span;
    int days, hours, minutes, seconds, milliseconds;
  };
  // 90061 s is 86400 + 3600 + 60 + 1, one of each unit. Parts carry the sign of the span and are
  // cut, not rounded: 12,345,678 ticks is 1.2345678 s, giving 1 s and 234 ms.
  const std::vector<Case> cases = {
      {TimeSpan::FromSeconds(90061), 1, 1, 1, 1, 0},
      {TimeSpan::FromSeconds(-90061), -1, -1, -1, -1, 0},
      {TimeSpan::FromMilliseconds(-1500), 0, 0, 0, -1, -500},
      {TimeSpan::FromHours(23.5), 0, 23, 30, 0, 0},
      {TimeSpan::FromTicks(12'345'678), 0, 0, 0, 1, 234},
      {TimeSpan::FromDays(400), 400, 0, 0, 0, 0},
      {TimeSpan::MaxValue(), 10675199, 2, 48, 5, 477},
      {TimeSpan::MinValue(), -10675199, -2, -48, -5, -477},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.span.Ticks());
    EXPECT_EQ(c.span.Days(), c.days);
    EXPECT_EQ(c.span.Hours(), c.hours);
    EXPECT_EQ(c.span.Minutes(), c.minutes);
    EXPECT_EQ(c.span.Seconds(), c.seconds);
    EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
  }
}

TEST(TimeSpanTotals, IncludeFractions) {
  const TimeSpan span = TimeSpan::FromSeconds(90061);
  EXPECT_DOUBLE_EQ(span.TotalDays(), 90061.0 / 86400.0);
  EXPECT_DOUBLE_EQ(span.TotalHours(), 90061.0 / 3600.0);
  EXPECT_DOUBLE_EQ(span.TotalMinutes(), 90061.0 / 60.0);
  EXPECT_EQ(span.TotalSeconds(), 90061.0);
  EXPECT_EQ(span.TotalMilliseconds(), 90061000.0);
  EXPECT_EQ(TimeSpan::FromTicks(-5).TotalMilliseconds(), -0.0005);
  // The exact value is 922337203685477.5807, but at the extremes the total is held to whole
  // milliseconds, while the -5 ticks above keep their fraction.
  EXPECT_EQ(TimeSpan::MaxValue().TotalMilliseconds(), 922337203685477.0);
  EXPECT_EQ(TimeSpan::MinValue().TotalMilliseconds(), -922337203685477.0);
}

TEST(TimeSpanFactories, CountWholeTicksTruncatingTowardsZero) {
  struct Case {
    TimeSpan span;
    std::int64_t ticks;
  };
  // A tick is 0.0001 ms, so 0.00019 ms is 1.9 ticks and gives 1. Its negative gives -1, where
  // rounding down would give -2.
  const std::vector<Case> cases = {
      {TimeSpan::FromSeconds(1.5), 15'000'000},
      {TimeSpan::FromMilliseconds(1.5), 15'000},
      {TimeSpan::FromMilliseconds(0.00005), 0},  // half a tick
      {TimeSpan::FromMilliseconds(0.00019), 1},
      {TimeSpan::FromMilliseconds(-0.00019), -1},
      {TimeSpan::FromMinutes(-2), -1'200'000'000},
      {TimeSpan::FromHours(1), TimeSpan::TicksPerHour},
      {TimeSpan::FromDays(0.5), TimeSpan::TicksPerDay / 2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.span.Ticks(), c.ticks);
  }
}

TEST(TimeSpanFactories, SaturateOutOfRangeAndIgnoreNaN) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(TimeSpan::FromSeconds(1e300), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromDays(-1e300), TimeSpan::MinValue());
  EXPECT_EQ(TimeSpan::FromHours(inf), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromMinutes(-inf), TimeSpan::MinValue());
  EXPECT_EQ(TimeSpan::FromMilliseconds(nan), TimeSpan::Zero());
  // INT64_MAX ticks as a double is exactly 2^63, one past the range: it must not wrap to the minimum.
  EXPECT_EQ(
      TimeSpan::FromMilliseconds(static_cast<double>(std::numeric_limits<std::int64_t>::max()) / 10'000),
      TimeSpan::MaxValue());
  // The lower end differs: -2^63 fits in 64 bits, so this input is the minimum itself.
  EXPECT_EQ(
      TimeSpan::FromMilliseconds(static_cast<double>(std::numeric_limits<std::int64_t>::min()) / 10'000),
      TimeSpan::MinValue());
}

TEST(TimeSpanArithmetic, AddsSubtractsAndSaturates) {
  const TimeSpan one = TimeSpan::FromSeconds(1);
  const TimeSpan half = TimeSpan::FromMilliseconds(500);
  EXPECT_EQ(one + half, TimeSpan::FromMilliseconds(1500));
  EXPECT_EQ(half - one, TimeSpan::FromMilliseconds(-500));
  EXPECT_EQ(-one, TimeSpan::FromSeconds(-1));
  EXPECT_EQ((half - one).Duration(), half);
  TimeSpan running = one;
  running += half;
  running -= TimeSpan::FromSeconds(2);
  EXPECT_EQ(running, -half);

  const TimeSpan tick = TimeSpan::FromTicks(1);
  EXPECT_EQ(TimeSpan::MaxValue() + tick, TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::MinValue() - tick, TimeSpan::MinValue());
  EXPECT_EQ(TimeSpan::MinValue() + -tick, TimeSpan::MinValue());
  EXPECT_EQ(TimeSpan::MaxValue() - -tick, TimeSpan::MaxValue());
  // The true result is 2^63 + 1, and the negation below gives 2^63. Both exceed the largest count,
  // 2^63 - 1, so they stop there.
  EXPECT_EQ(tick - TimeSpan::MinValue(), TimeSpan::MaxValue());
  EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::MinValue().Duration(), TimeSpan::MaxValue());
  // The minimum lies one tick further from zero than the maximum, so this sum is in range and must
  // not saturate.
  EXPECT_EQ((TimeSpan::MaxValue() + TimeSpan::MinValue()).Ticks(), -1);
}

TEST(TimeSpanComparison, OrdersByTicks) {
  EXPECT_LT(TimeSpan::FromSeconds(-1), TimeSpan::Zero());
  EXPECT_LT(TimeSpan::FromMilliseconds(999), TimeSpan::FromSeconds(1));
  EXPECT_EQ(TimeSpan::FromMinutes(1), TimeSpan::FromSeconds(60));
  EXPECT_NE(TimeSpan::FromTicks(1), TimeSpan::Zero());
  EXPECT_GT(TimeSpan::MaxValue(), TimeSpan::FromDays(10'000'000));
}

}  // namespace
}  // namespace engine
