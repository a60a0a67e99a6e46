#pragma once

#include <compare>
#include <cstdint>

namespace engine {

/// A signed length of time in whole ticks of 100 ns, with .NET's TimeSpan range and component rules.
///
/// Where .NET throws (an overflowing factory or sum, a NaN argument) this type saturates instead: results
/// beyond the range become MinValue() or MaxValue(), and NaN gives Zero(). Game code never has to handle a
/// failure from arithmetic on spans.
class TimeSpan {
 public:
  static constexpr std::int64_t TicksPerMillisecond = 10'000;
  static constexpr std::int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
  static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;

  /// Zero length.
  constexpr TimeSpan() = default;

  static constexpr TimeSpan Zero() { return TimeSpan(); }
  static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

  /// Exactly `ticks` ticks of 100 ns; every int64 is valid.
  static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

  /// The factories from a double count in whole ticks as modern .NET does: value x ticks-per-unit, truncated
  /// towards zero (.NET Framework rounded to whole milliseconds instead). So FromSeconds(1.5) is 15,000,000
  /// ticks and FromMilliseconds(0.00005) is zero. Out of range saturates; NaN gives Zero().
  static TimeSpan FromMilliseconds(double milliseconds);
  static TimeSpan FromSeconds(double seconds);
  static TimeSpan FromMinutes(double minutes);
  static TimeSpan FromHours(double hours);
  static TimeSpan FromDays(double days);

  constexpr std::int64_t Ticks() const { return ticks_; }

  /// Components, truncated towards zero: a negative span has every non-zero component negative, like .NET
  /// (-90061 s is -1 day, -1 h, -1 min, -1 s). Hours in [-23, 23], minutes and seconds in [-59, 59],
  /// milliseconds in [-999, 999]; Days is the whole number of days.
  constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
  constexpr int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
  constexpr int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
  constexpr int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
  constexpr int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }

  /// The whole span in the unit, fractions included (ticks divided by ticks-per-unit). TotalMilliseconds is
  /// held within +-922,337,203,685,477 like .NET's.
  double TotalDays() const;
  double TotalHours() const;
  double TotalMinutes() const;
  double TotalSeconds() const;
  double TotalMilliseconds() const;

  /// The absolute length; MinValue() gives MaxValue().
  TimeSpan Duration() const;

  /// Saturating arithmetic: a result beyond the int64 tick range is MinValue() or MaxValue().
  TimeSpan operator-() const;
  friend TimeSpan operator+(TimeSpan a, TimeSpan b);
  friend TimeSpan operator-(TimeSpan a, TimeSpan b);
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

  friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
  friend constexpr std::strong_ordering operator<=>(TimeSpan a, TimeSpan b) = default;

 private:
  constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}

  static TimeSpan FromUnits(double value, std::int64_t ticksPerUnit);

  std::int64_t ticks_ = 0;
};

}  // namespace engine
