/*
 * Implements a date and time as one count of ticks since year 1 plus a kind, converting it to and
 * from calendar parts, Unix time, a packed 64-bit form and ISO text. The private constructor
 * checks nothing, so the factories test their input before calling it, and arithmetic funnels
 * through AddTicks, which clamps. That keeps the tick count between 0 and MaxTicks, which the
 * calendar fields, the packing and the text output rely on. Calendar parts are not stored; they
 * are worked out from the ticks on each call.
 */
#include "engine/time/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace engine {

namespace {

constexpr int kDateTimeDaysPerYear = 365;
// Four years hold 1461 days, a century loses one leap day (36524), and the 400-year cycle gets one
// back (146097).
constexpr int kDateTimeDaysPer4Years = 4 * kDateTimeDaysPerYear + 1;
constexpr int kDateTimeDaysPer100Years = 25 * kDateTimeDaysPer4Years - 1;
constexpr int kDateTimeDaysPer400Years = 4 * kDateTimeDaysPer100Years + 1;

// Days before the first of each month; index 12 is the length of the year.
constexpr std::array<int, 13> kDateTimeDaysToMonth365 = {0,   31,  59,  90,  120, 151, 181,
                                                         212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDateTimeDaysToMonth366 = {0,   31,  60,  91,  121, 152, 182,
                                                         213, 244, 274, 305, 335, 366};

// The low 62 bits. MaxTicks is below 2^62, so a valid tick count cannot spill into the two kind
// bits above.
constexpr std::uint64_t kDateTimeTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr int kDateTimeKindShift = 62;

}  // namespace

bool DateTime::IsValidKind(DateTimeKind kind) {
  return kind == DateTimeKind::Unspecified || kind == DateTimeKind::Utc || kind == DateTimeKind::Local;
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > MaxTicks || !IsValidKind(kind)) {
    return std::nullopt;
  }
  return DateTime(ticks, kind);
}

bool DateTime::IsLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The 0 for a bad month matters to FromParts, which relies on it to reject the month.
int DateTime::DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) {
    return 0;
  }
  const auto& table = IsLeapYear(year) ? kDateTimeDaysToMonth366 : kDateTimeDaysToMonth365;
  // Neighbouring running totals differ by the month's length: February in a leap year is 60 - 31 =
  // 29.
  return table[static_cast<std::size_t>(month)] - table[static_cast<std::size_t>(month - 1)];
}

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond, DateTimeKind kind) {
  // The month has no test of its own: for a bad one DaysInMonth gives 0, which a day of 1 or more
  // exceeds. The table lookup below therefore only sees months 1 to 12.
  if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month) || hour < 0 || hour > 23 ||
      minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 || millisecond > 999 ||
      !IsValidKind(kind)) {
    return std::nullopt;
  }
  const auto& table = IsLeapYear(year) ? kDateTimeDaysToMonth366 : kDateTimeDaysToMonth365;
  const std::int64_t y = year - 1;
  // Counts the days in the y full years before this one, with their leap days, then the days
  // passed in this year. For 1970-01-01, y is 1969: 718685 + 492 - 19 + 4 = 719162 days, which is
  // UnixEpochTicks once multiplied out.
  const std::int64_t days = y * kDateTimeDaysPerYear + y / 4 - y / 100 + y / 400 +
                            table[static_cast<std::size_t>(month - 1)] + day - 1;
  const std::int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                             millisecond * TimeSpan::TicksPerMillisecond;
  return DateTime(ticks, kind);
}

std::optional<DateTime> DateTime::FromBinary(std::int64_t data) {
  // Unsigned, because a Local value has bit 63 set: shifting it as a signed number would copy the
  // sign down and spoil the kind.
  const auto bits = static_cast<std::uint64_t>(data);
  const auto ticks = static_cast<std::int64_t>(bits & kDateTimeTicksMask);
  const auto kindBits = bits >> kDateTimeKindShift;
  // Kind 3 is .NET's Local inside a repeated daylight-saving hour; without zones it is plain Local.
  const DateTimeKind kind = kindBits == 0   ? DateTimeKind::Unspecified
                            : kindBits == 1 ? DateTimeKind::Utc
                                            : DateTimeKind::Local;
  // The mask lets through values up to 2^62 - 1, more than MaxTicks, so the range check in
  // FromTicks is still needed.
  return FromTicks(ticks, kind);
}

std::int64_t DateTime::ToBinary() const {
  // The enumerator's number goes straight into the top two bits, so renumbering DateTimeKind would
  // change the stored form and break the match with FromBinary.
  const auto kindBits = static_cast<std::uint64_t>(kind_) << kDateTimeKindShift;
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks_) | kindBits);
}

std::optional<DateTime> DateTime::FromUnixUnits(std::int64_t count, std::int64_t ticksPerUnit) {
  // Compare in units first so the multiplication below cannot overflow.
  const std::int64_t minCount = -UnixEpochTicks / ticksPerUnit;
  // Division rounds towards zero, so the limit stays inside the range: for seconds it is
  // 253402300799, the last second of 9999.
  const std::int64_t maxCount = (MaxTicks - UnixEpochTicks) / ticksPerUnit;
  if (count < minCount || count > maxCount) {
    return std::nullopt;
  }
  return DateTime(UnixEpochTicks + count * ticksPerUnit, DateTimeKind::Utc);
}

std::optional<DateTime> DateTime::FromUnixSeconds(std::int64_t seconds) {
  return FromUnixUnits(seconds, TimeSpan::TicksPerSecond);
}

std::optional<DateTime> DateTime::FromUnixMilliseconds(std::int64_t milliseconds) {
  return FromUnixUnits(milliseconds, TimeSpan::TicksPerMillisecond);
}

// Each side is divided before subtracting. One tick before the epoch gives 62135596799999 -
// 62135596800000 = -1, whereas dividing the difference would give 0.
std::int64_t DateTime::ToUnixMilliseconds() const {
  // Ticks are never negative, so this division rounds down, as the epoch offset needs.
  return ticks_ / TimeSpan::TicksPerMillisecond - UnixEpochTicks / TimeSpan::TicksPerMillisecond;
}

DateTime::CalendarDate DateTime::ToCalendarDate(std::int64_t ticks) {
  // Peel off 400-, 100-, 4- and 1-year cycles; the last year of a 100- or 1-year run is the one that can
  // hold the extra day, hence the caps at 3.
  int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
  const int y400 = n / kDateTimeDaysPer400Years;
  n -= y400 * kDateTimeDaysPer400Years;
  // On 2000-12-31, 146096 days remain and 146096 / 36524 is 4; without the cap the date would land
  // in the next century.
  const int y100 = std::min(n / kDateTimeDaysPer100Years, 3);
  n -= y100 * kDateTimeDaysPer100Years;
  const int y4 = n / kDateTimeDaysPer4Years;
  n -= y4 * kDateTimeDaysPer4Years;
  // The same day now has 1460 days left, and 1460 / 365 is again 4. Capped at 3, it leaves n =
  // 365, the 366th day of the year.
  const int y1 = std::min(n / kDateTimeDaysPerYear, 3);
  n -= y1 * kDateTimeDaysPerYear;

  CalendarDate date{};
  date.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  date.dayOfYear = n + 1;
  const auto& table = IsLeapYear(date.year) ? kDateTimeDaysToMonth366 : kDateTimeDaysToMonth365;
  // Finds the first month whose end lies beyond n; its index is the month number. With n = 31 that
  // is index 2, so the date is 1 February.
  date.month = static_cast<int>(std::upper_bound(table.begin() + 1, table.end(), n) - table.begin());
  date.day = n - table[static_cast<std::size_t>(date.month - 1)] + 1;
  return date;
}

int DateTime::Year() const {
  return ToCalendarDate(ticks_).year;
}
int DateTime::Month() const {
  return ToCalendarDate(ticks_).month;
}
int DateTime::Day() const {
  return ToCalendarDate(ticks_).day;
}
int DateTime::DayOfYear() const {
  return ToCalendarDate(ticks_).dayOfYear;
}
int DateTime::Hour() const {
  return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24);
}
int DateTime::Minute() const {
  return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60);
}
int DateTime::Second() const {
  return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
  return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
}

// Day zero comes out as 1, so the cast needs an enum with Sunday as 0 and Monday as 1.
engine::DayOfWeek DateTime::DayOfWeek() const {
  // 0001-01-01 was a Monday.
  return static_cast<engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
  return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Both bounds are computed from ticks_ in [0, MaxTicks], so neither comparison can overflow.
  if (ticks > MaxTicks - ticks_) {
    return DateTime(MaxTicks, kind_);
  }
  if (ticks < -ticks_) {
    return DateTime(0, kind_);
  }
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddUnits(double value, std::int64_t ticksPerUnit) const {
  // NaN would pass through the clamp below, and converting it to an integer is undefined.
  if (std::isnan(value)) {
    return *this;
  }
  // One unit beyond the whole range is enough to reach either end from any start, and keeps the tick count
  // well inside int64. Splitting off the whole units keeps them exact; only the fraction is scaled.
  const double limit = static_cast<double>(MaxTicks / ticksPerUnit + 1);
  // This also makes infinities finite, so the integer casts are defined. For 1.5 seconds the sum
  // is 10000000 + 5000000 ticks.
  const double clamped = std::clamp(value, -limit, limit);
  const double whole = std::trunc(clamped);
  const std::int64_t ticks = static_cast<std::int64_t>(whole) * ticksPerUnit +
                             static_cast<std::int64_t>((clamped - whole) * static_cast<double>(ticksPerUnit));
  return AddTicks(ticks);
}

DateTime DateTime::AddSeconds(double seconds) const {
  return AddUnits(seconds, TimeSpan::TicksPerSecond);
}
DateTime DateTime::AddMinutes(double minutes) const {
  return AddUnits(minutes, TimeSpan::TicksPerMinute);
}
DateTime DateTime::AddHours(double hours) const {
  return AddUnits(hours, TimeSpan::TicksPerHour);
}
DateTime DateTime::AddDays(double days) const {
  return AddUnits(days, TimeSpan::TicksPerDay);
}

TimeSpan operator-(DateTime a, DateTime b) {
  return TimeSpan::FromTicks(a.ticks_ - b.ticks_);
}

DateTime operator+(DateTime a, TimeSpan b) {
  return a.AddTicks(b.Ticks());
}

// Negating the span saturates, so subtracting TimeSpan::MinValue() clamps instead of overflowing.
DateTime operator-(DateTime a, TimeSpan b) {
  return a.AddTicks((-b).Ticks());
}

std::string DateTime::ToIsoString() const {
  const CalendarDate date = ToCalendarDate(ticks_);
  // Every field is within its range here (years 1 to 9999), so plain zero-padding is the format.
  char text[32];
  // The longest result is 24 characters, so it fits the buffer with its terminator.
  std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03d%s", date.year, date.month, date.day,
                Hour(), Minute(), Second(), Millisecond(), kind_ == DateTimeKind::Utc ? "Z" : "");
  return text;
}

// Reads fields at fixed positions and leaves their ranges to FromParts. Text that ToIsoString
// wrote for a Local or Unspecified value has no Z and is refused.
std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  auto digits = [&](size_t at, size_t count, int& out) {
    if (at + count > text.size()) {
      return false;
    }
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
      if (text[i] < '0' || text[i] > '9') {
        return false;
      }
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  // The size test comes first, so the fixed indexes here and text[19] below are within the text.
  if (text.size() < 20 || !digits(0, 4, year) || text[4] != '-' || !digits(5, 2, month) || text[7] != '-' ||
      !digits(8, 2, day) || text[10] != 'T' || !digits(11, 2, hour) || text[13] != ':' ||
      !digits(14, 2, minute) || text[16] != ':' || !digits(17, 2, second)) {
    return std::nullopt;
  }
  size_t end = 19;
  if (text[end] == '.') {
    if (!digits(end + 1, 3, millisecond)) {
      return std::nullopt;
    }
    end += 4;
  }
  // The length is compared first, so text[end] is not read when the text stops right after the
  // milliseconds.
  if (end + 1 != text.size() || text[end] != 'Z') {
    return std::nullopt;
  }
  return FromParts(year, month, day, hour, minute, second, millisecond, DateTimeKind::Utc);
}

}  // namespace engine
