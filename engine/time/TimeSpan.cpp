/*
 * Converts between units and ticks, and adds, subtracts and negates spans, holding results in the
 * int64 range. The factories from a double go through FromUnits, and the Total methods divide the
 * ticks back into a unit. Sums and differences test for overflow beforehand, because signed
 * overflow is undefined in C++.
 */
#include "engine/time/TimeSpan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

TimeSpan TimeSpan::FromUnits(double value, std::int64_t ticksPerUnit) {
  // NaN would fail both range checks below and reach the cast, which is undefined for it.
  if (std::isnan(value)) {
    return Zero();
  }
  const double ticks = value * static_cast<double>(ticksPerUnit);
  // 2^63 is the first double past INT64_MAX; converting it or anything larger is undefined, so saturate
  // before the cast. -2^63 itself converts exactly.
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (ticks >= kTwoTo63) {
    return MaxValue();
  }
  if (ticks < -kTwoTo63) {
    return MinValue();
  }
  return TimeSpan(static_cast<std::int64_t>(ticks));
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
  return FromUnits(milliseconds, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
  return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
  return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
  return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double days) {
  return FromUnits(days, TicksPerDay);
}

double TimeSpan::TotalDays() const {
  return static_cast<double>(ticks_) / TicksPerDay;
}
double TimeSpan::TotalHours() const {
  return static_cast<double>(ticks_) / TicksPerHour;
}
double TimeSpan::TotalMinutes() const {
  return static_cast<double>(ticks_) / TicksPerMinute;
}
double TimeSpan::TotalSeconds() const {
  return static_cast<double>(ticks_) / TicksPerSecond;
}
double TimeSpan::TotalMilliseconds() const {
  // .NET caps this total at the whole milliseconds that fit in the tick range.
  constexpr double kMaxWholeMilliseconds = static_cast<double>(INT64_MAX / TicksPerMillisecond);
  constexpr double kMinWholeMilliseconds = static_cast<double>(INT64_MIN / TicksPerMillisecond);
  // MaxValue() divides out to about 922,337,203,685,477.58 ms, so the clamp cuts it to the whole
  // 922,337,203,685,477.
  return std::clamp(static_cast<double>(ticks_) / TicksPerMillisecond, kMinWholeMilliseconds,
                    kMaxWholeMilliseconds);
}

TimeSpan TimeSpan::Duration() const {
  // Negation saturates, so MinValue() needs no case of its own.
  return ticks_ < 0 ? -*this : *this;
}

TimeSpan TimeSpan::operator-() const {
  // int64 has one more negative value than positive ones, so INT64_MIN has no positive
  // counterpart.
  return ticks_ == std::numeric_limits<std::int64_t>::min() ? MaxValue() : TimeSpan(-ticks_);
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // With b positive, kMax - b can't overflow, whereas testing a + b would. For b = 1 only a = kMax
  // saturates.
  if (b.ticks_ > 0 && a.ticks_ > kMax - b.ticks_) {
    return TimeSpan::MaxValue();
  }
  if (b.ticks_ < 0 && a.ticks_ < kMin - b.ticks_) {
    return TimeSpan::MinValue();
  }
  return TimeSpan(a.ticks_ + b.ticks_);
}

// Not written as a + (-b), because negating MinValue() loses a tick: -1 - MinValue() is exactly
// MaxValue() here, but would come out one tick short that way.
TimeSpan operator-(TimeSpan a, TimeSpan b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  if (b.ticks_ < 0 && a.ticks_ > kMax + b.ticks_) {
    return TimeSpan::MaxValue();
  }
  if (b.ticks_ > 0 && a.ticks_ < kMin + b.ticks_) {
    return TimeSpan::MinValue();
  }
  return TimeSpan(a.ticks_ - b.ticks_);
}

}  // namespace engine
