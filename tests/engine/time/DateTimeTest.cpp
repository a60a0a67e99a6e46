/*
 * Checks DateTime through its public functions: a moment is built from calendar parts, ticks, Unix
 * time or the packed binary form and then read back. It holds a count of 100 ns ticks from the
 * start of year 1 plus a kind. Comparison looks at the ticks alone, so where the kind matters it
 * is asserted on its own. Factories answer bad input with an empty optional, whereas the Add
 * functions and operators clamp to the ends of the range.
 */
#include "engine/time/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

// Bit 62 marks UTC in the packed form. The largest tick count is about 3.16e18 and 2^62 is about
// 4.61e18, so valid ticks leave this bit clear and the flag can be OR-ed in without changing them.
constexpr std::int64_t kDateTimeTestUtcBit = std::int64_t{1} << 62;

// Builds a UTC moment and unwraps the optional. The check is non-fatal, so bad parts fail the
// running test, print the date and yield a default DateTime instead of dereferencing an empty
// optional.
DateTime DateTimeTestUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                         int millisecond = 0) {
  const std::optional<DateTime> value =
      DateTime::FromParts(year, month, day, hour, minute, second, millisecond, DateTimeKind::Utc);
  EXPECT_TRUE(value.has_value()) << year << "-" << month << "-" << day;
  return value.value_or(DateTime());
}

TEST(DateTimeCalendar, PartsMatchKnownDates) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
    std::int64_t ticks;  // from an independent calendar
    DayOfWeek dayOfWeek;
    int dayOfYear;
  };
  // Year 1 starts at tick 0 on a Monday, which anchors the weekday arithmetic. The day of year
  // shows the leap day: 29 February 2024 is 31 + 29 = 60, and 31 December is 366 in 2000 but 365
  // in 2100.
  const std::vector<Case> cases = {
      {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday, 1},
      {1970, 1, 1, 0, 0, 0, 0, DateTime::UnixEpochTicks, DayOfWeek::Thursday, 1},
      {2000, 1, 1, 0, 0, 0, 0, 630'822'816'000'000'000, DayOfWeek::Saturday, 1},
      {2024, 2, 29, 0, 0, 0, 0, 638'447'616'000'000'000, DayOfWeek::Thursday, 60},
      {2026, 12, 22, 21, 16, 15, 0, 639'335'709'750'000'000, DayOfWeek::Tuesday, 356},
      // Year ends at each step of the 400/100/4-year cycle, where the day count wraps.
      {1600, 12, 31, 0, 0, 0, 0, 504'910'368'000'000'000, DayOfWeek::Sunday, 366},
      {2000, 12, 31, 0, 0, 0, 0, 631'138'176'000'000'000, DayOfWeek::Sunday, 366},
      {2100, 12, 31, 0, 0, 0, 0, 662'694'912'000'000'000, DayOfWeek::Friday, 365},
      {9999, 12, 31, 23, 59, 59, 999, 3'155'378'975'999'990'000, DayOfWeek::Friday, 365},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    const std::optional<DateTime> date =
        DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    // This check must be fatal because the lines below dereference the optional. On failure it
    // leaves the whole test, so later rows are not tried.
    ASSERT_TRUE(date.has_value());
    EXPECT_EQ(date->Ticks(), c.ticks);
    EXPECT_EQ(date->Year(), c.year);
    EXPECT_EQ(date->Month(), c.month);
    EXPECT_EQ(date->Day(), c.day);
    EXPECT_EQ(date->Hour(), c.hour);
    EXPECT_EQ(date->Minute(), c.minute);
    EXPECT_EQ(date->Second(), c.second);
    EXPECT_EQ(date->Millisecond(), c.millisecond);
    EXPECT_EQ(date->DayOfWeek(), c.dayOfWeek);
    EXPECT_EQ(date->DayOfYear(), c.dayOfYear);
    EXPECT_EQ(date->Kind(), DateTimeKind::Unspecified);
  }
}

// A year divisible by 4 is a leap year unless it is divisible by 100 and not by 400. FromParts has
// to agree with DaysInMonth, so 29 February is accepted for 2000 and refused for 1900.
TEST(DateTimeCalendar, LeapYearsFollowTheGregorianRule) {
  EXPECT_TRUE(DateTime::IsLeapYear(2024));
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_FALSE(DateTime::IsLeapYear(2023));
  EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
  EXPECT_EQ(DateTime::DaysInMonth(2100, 2), 28);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 4), 30);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 12), 31);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 13), 0);
  EXPECT_EQ(DateTime::DaysInMonth(2023, 0), 0);
  EXPECT_TRUE(DateTime::FromParts(2000, 2, 29).has_value());
  EXPECT_FALSE(DateTime::FromParts(2023, 2, 29).has_value());
  EXPECT_FALSE(DateTime::FromParts(1900, 2, 29).has_value());
}

TEST(DateTimeCalendar, RejectsInvalidParts) {
  struct Case {
    int year, month, day, hour, minute, second, millisecond;
    DateTimeKind kind;
  };
  const DateTimeKind utc = DateTimeKind::Utc;
  // Rows step just outside one range at a time, such as hour 24 or 31 April. The next to last has
  // good numbers with a bad kind, and the last uses the int extremes, which must be refused before
  // they reach arithmetic that could overflow.
  const std::vector<Case> cases = {
      {0, 1, 1, 0, 0, 0, 0, utc},
      {10000, 1, 1, 0, 0, 0, 0, utc},
      {2024, 0, 1, 0, 0, 0, 0, utc},
      {2024, 13, 1, 0, 0, 0, 0, utc},
      {2024, 1, 0, 0, 0, 0, 0, utc},
      {2024, 1, 32, 0, 0, 0, 0, utc},
      {2024, 4, 31, 0, 0, 0, 0, utc},
      {2024, 1, 1, 24, 0, 0, 0, utc},
      {2024, 1, 1, -1, 0, 0, 0, utc},
      {2024, 1, 1, 0, 60, 0, 0, utc},
      {2024, 1, 1, 0, 0, 60, 0, utc},
      {2024, 1, 1, 0, 0, 0, 1000, utc},
      {2024, 1, 1, 0, 0, 0, -1, utc},
      {2024, 1, 1, 0, 0, 0, 0, static_cast<DateTimeKind>(3)},
      {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 1, 0, 0, 0, 0, utc},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(
        DateTime::FromParts(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond, c.kind)
            .has_value())
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":" << c.second
        << "." << c.millisecond;
  }
  EXPECT_FALSE(DateTime::FromTicks(-1).has_value());
  EXPECT_FALSE(DateTime::FromTicks(DateTime::MaxTicks + 1).has_value());
  EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Local)->Kind(), DateTimeKind::Local);
}

TEST(DateTimeBinary, UtcRoundTripsWithTheKindBit) {
  // Both ends of the range are included. Year 1 has tick count 0, so its packed form is the UTC
  // bit alone.
  const std::vector<DateTime> moments = {
      DateTimeTestUtc(1, 1, 1),
      DateTimeTestUtc(1970, 1, 1),
      DateTimeTestUtc(2026, 12, 22, 21, 16, 15),
      *DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Utc),
  };
  for (const DateTime& moment : moments) {
    SCOPED_TRACE(moment.ToIsoString());
    const std::int64_t binary = moment.ToBinary();
    EXPECT_EQ(binary, moment.Ticks() | kDateTimeTestUtcBit);
    const std::optional<DateTime> read = DateTime::FromBinary(binary);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Ticks(), moment.Ticks());
    EXPECT_EQ(read->Kind(), DateTimeKind::Utc);
  }
}

TEST(DateTimeBinary, ReadsEveryKindFromTheTopBits) {
  const std::int64_t ticks = 639'335'709'750'000'000;
  struct Case {
    std::uint64_t kindBits;
    DateTimeKind kind;
  };
  const std::vector<Case> cases = {
      {0, DateTimeKind::Unspecified},
      {1, DateTimeKind::Utc},
      {2, DateTimeKind::Local},
      {3, DateTimeKind::Local},
  };
  for (const auto& c : cases) {
    // The shift binds tighter than the OR, so kindBits lands in bits 62 and 63, above the ticks.
    // It is done unsigned because 2 and 3 reach the sign bit. With bit 63 set the result is Local
    // whatever bit 62 holds, so 2 and 3 read alike.
    const auto data = static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | c.kindBits << 62);
    const std::optional<DateTime> read = DateTime::FromBinary(data);
    ASSERT_TRUE(read.has_value()) << c.kindBits;
    EXPECT_EQ(read->Ticks(), ticks);
    EXPECT_EQ(read->Kind(), c.kind);
  }
  const DateTime local = *DateTime::FromTicks(ticks, DateTimeKind::Local);
  EXPECT_EQ(DateTime::FromBinary(local.ToBinary())->Kind(), DateTimeKind::Local);
  EXPECT_EQ(DateTime::FromTicks(ticks)->ToBinary(), ticks);
}

TEST(DateTimeBinary, RejectsTicksBeyondTheRange) {
  // The low 62 bits can hold more than MaxTicks, so FromBinary must check their range after
  // separating the kind. This is the largest such field, 2^62 - 1; the -1 below has it too, with
  // both kind bits set.
  const std::int64_t tickBits = kDateTimeTestUtcBit - 1;
  const std::vector<std::int64_t> corrupt = {
      DateTime::MaxTicks + 1,
      (DateTime::MaxTicks + 1) | kDateTimeTestUtcBit,
      tickBits,
      tickBits | kDateTimeTestUtcBit,
      std::numeric_limits<std::int64_t>::max(),
      -1,
      // How .NET stores a local moment just before year 1 in UTC: wrapped to the top of the tick bits.
      std::numeric_limits<std::int64_t>::min() | (kDateTimeTestUtcBit - TimeSpan::TicksPerHour),
  };
  for (const std::int64_t data : corrupt) {
    EXPECT_FALSE(DateTime::FromBinary(data).has_value()) << data;
  }
  EXPECT_EQ(DateTime::FromBinary(std::numeric_limits<std::int64_t>::min())->Kind(), DateTimeKind::Local);
}

TEST(DateTimeUnix, ConvertsAroundTheEpoch) {
  EXPECT_EQ(DateTime::FromUnixSeconds(0)->Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime::FromUnixSeconds(0)->Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::FromUnixSeconds(1'797'974'175)->ToIsoString(), "2026-12-22T21:16:15.000Z");
  EXPECT_EQ(DateTime::FromUnixMilliseconds(1'797'974'175'123)->ToIsoString(), "2026-12-22T21:16:15.123Z");
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-1)->ToIsoString(), "1969-12-31T23:59:59.999Z");

  EXPECT_EQ(DateTimeTestUtc(2026, 12, 22, 21, 16, 15, 123).ToUnixMilliseconds(), 1'797'974'175'123);
  EXPECT_EQ(DateTime::FromUnixMilliseconds(-1)->ToUnixMilliseconds(), -1);
  // Part of a millisecond before the epoch is still the millisecond before it.
  EXPECT_EQ(DateTime::FromTicks(DateTime::UnixEpochTicks - 1)->ToUnixMilliseconds(), -1);
  EXPECT_EQ(DateTime::MinValue().ToUnixMilliseconds(), -62'135'596'800'000);
}

TEST(DateTimeUnix, RejectsTimesOutsideTheRange) {
  // Both ends of the range are accepted and one step beyond either is refused. This equality holds
  // although FromUnixSeconds gives UTC and MinValue does not.
  EXPECT_EQ(DateTime::FromUnixSeconds(-62'135'596'800), DateTime::MinValue());
  EXPECT_FALSE(DateTime::FromUnixSeconds(-62'135'596'801).has_value());
  EXPECT_EQ(DateTime::FromUnixSeconds(253'402'300'799)->ToIsoString(), "9999-12-31T23:59:59.000Z");
  EXPECT_FALSE(DateTime::FromUnixSeconds(253'402'300'800).has_value());
  EXPECT_EQ(DateTime::FromUnixMilliseconds(253'402'300'799'999)->ToIsoString(), "9999-12-31T23:59:59.999Z");
  EXPECT_FALSE(DateTime::FromUnixMilliseconds(253'402'300'800'000).has_value());
  EXPECT_FALSE(DateTime::FromUnixMilliseconds(-62'135'596'800'001).has_value());
  // Scaled to ticks, these values overflow 64 bits, so the range has to be judged without relying
  // on that product.
  EXPECT_FALSE(DateTime::FromUnixSeconds(std::numeric_limits<std::int64_t>::max()).has_value());
  EXPECT_FALSE(DateTime::FromUnixSeconds(std::numeric_limits<std::int64_t>::min()).has_value());
  EXPECT_FALSE(DateTime::FromUnixMilliseconds(std::numeric_limits<std::int64_t>::max()).has_value());
}

TEST(DateTimeArithmetic, AddsWholeTicksAndKeepsTheKind) {
  const DateTime start = DateTimeTestUtc(2024, 3, 1);
  EXPECT_EQ(start.AddDays(-1), DateTimeTestUtc(2024, 2, 29));
  EXPECT_EQ(start.AddHours(0.5), DateTimeTestUtc(2024, 3, 1, 0, 30));
  EXPECT_EQ(start.AddMinutes(90), DateTimeTestUtc(2024, 3, 1, 1, 30));
  EXPECT_EQ(start.AddSeconds(1.5), DateTimeTestUtc(2024, 3, 1, 0, 0, 1, 500));
  // From 1 March 2024 to 1 March 2025 is 365 days, because the leap day lies before the start.
  EXPECT_EQ(start.AddDays(366), DateTimeTestUtc(2025, 3, 2));
  // Fractions of a tick are cut towards zero.
  EXPECT_EQ(start.AddSeconds(1.5e-7).Ticks(), start.Ticks() + 1);
  EXPECT_EQ(start.AddSeconds(-1.5e-7).Ticks(), start.Ticks() - 1);
  EXPECT_EQ(start.AddTicks(-7).Ticks(), start.Ticks() - 7);
  EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Utc);
  EXPECT_EQ(start.AddDays(std::numeric_limits<double>::quiet_NaN()), start);
  // Whole units stay exact even where units x ticks-per-unit exceeds a double's integer precision.
  EXPECT_EQ(DateTime::MinValue().AddSeconds(315'537'897'599.5).Ticks(), 3'155'378'975'995'000'000);
}

TEST(DateTimeArithmetic, ClampsAtTheEndsOfTheRange) {
  const DateTime latest = DateTime::MaxValue();
  const DateTime earliest = DateTime::MinValue();
  EXPECT_EQ(latest.AddTicks(1), latest);
  EXPECT_EQ(earliest.AddTicks(-1), earliest);
  EXPECT_EQ(earliest.AddTicks(std::numeric_limits<std::int64_t>::max()), latest);
  EXPECT_EQ(latest.AddTicks(std::numeric_limits<std::int64_t>::min()), earliest);
  EXPECT_EQ(earliest.AddSeconds(-1), earliest);
  EXPECT_EQ(earliest.AddDays(1e300), latest);
  EXPECT_EQ(latest.AddHours(-std::numeric_limits<double>::infinity()), earliest);
  EXPECT_EQ(earliest + TimeSpan::MaxValue(), latest);
  // Zero minus the 64-bit minimum has no 64-bit result. Wrapping would make it negative and clamp
  // to the wrong end.
  EXPECT_EQ(earliest - TimeSpan::MinValue(), latest);
  EXPECT_EQ(latest - TimeSpan::MaxValue(), earliest);
  const DateTime utc = DateTimeTestUtc(2024, 1, 1);
  // A billion days is some 2.7 million years, so the result is clamped, yet it keeps the kind of
  // the start and does not take over that of MaxValue().
  EXPECT_EQ(utc.AddDays(1e9).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeArithmetic, DifferencesAndSpans) {
  const DateTime a = DateTimeTestUtc(2024, 2, 28, 23);
  const DateTime b = DateTimeTestUtc(2024, 3, 1, 1, 1, 1);
  // From 23:00 on 28 February, one day leads to 23:00 on the leap day and two hours to 01:00 on 1
  // March, then come a minute and a second. Without the leap day, Days() would be 0.
  const TimeSpan between = b - a;
  EXPECT_EQ(between.Days(), 1);
  EXPECT_EQ(between.Hours(), 2);
  EXPECT_EQ(between.Minutes(), 1);
  EXPECT_EQ(between.Seconds(), 1);
  EXPECT_EQ(a - b, -between);
  EXPECT_EQ(a + between, b);
  EXPECT_EQ(b - between, a);
  EXPECT_EQ(DateTime::MaxValue() - DateTime::MinValue(), TimeSpan::FromTicks(DateTime::MaxTicks));
}

TEST(DateTimeComparison, UsesTicksOnly) {
  const std::int64_t ticks = 639'335'709'750'000'000;
  const DateTime utc = *DateTime::FromTicks(ticks, DateTimeKind::Utc);
  const DateTime unspecified = *DateTime::FromTicks(ticks, DateTimeKind::Unspecified);
  EXPECT_EQ(utc, unspecified);
  EXPECT_LT(utc, unspecified.AddTicks(1));
  EXPECT_GT(utc, DateTime::MinValue());
  EXPECT_LE(DateTime::MaxValue(), *DateTime::FromTicks(DateTime::MaxTicks, DateTimeKind::Local));
}

TEST(DateTimeText, DateAndIsoString) {
  const DateTime moment = DateTimeTestUtc(2026, 12, 22, 21, 16, 15, 7);
  // The Z marks UTC; the same ticks as Local, and the Unspecified minimum, end at the
  // milliseconds. Fields are zero-padded, so 7 ms prints as .007 and year 1 as 0001.
  EXPECT_EQ(moment.ToIsoString(), "2026-12-22T21:16:15.007Z");
  EXPECT_EQ(moment.Date().ToIsoString(), "2026-12-22T00:00:00.000Z");
  EXPECT_EQ(moment.Date().Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::MinValue().ToIsoString(), "0001-01-01T00:00:00.000");
  // Ticks below a millisecond are cut, never rounded up into the next one.
  EXPECT_EQ(DateTime::MaxValue().ToIsoString(), "9999-12-31T23:59:59.999");
  EXPECT_EQ(DateTime::FromTicks(moment.Ticks(), DateTimeKind::Local)->ToIsoString(),
            "2026-12-22T21:16:15.007");
}

}  // namespace
}  // namespace engine
