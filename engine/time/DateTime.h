#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/DateTimeKind.h"
#include "engine/time/DayOfWeek.h"
#include "engine/time/TimeSpan.h"

namespace engine {

/// A .NET-style date and time: ticks of 100 ns since 0001-01-01 00:00 in the proleptic Gregorian calendar,
/// from 0 (MinValue) to 9999-12-31 23:59:59.9999999 (MaxValue), plus a kind. A plain value: it never reads
/// a clock or a time zone.
///
/// Range policy: factories that take outside data (ticks, parts, a binary value from a save file, Unix
/// times) return std::nullopt for anything outside the range; arithmetic (Add*, + and - with a TimeSpan)
/// clamps to MinValue()/MaxValue() where .NET would throw, and keeps the kind.
class DateTime {
 public:
  static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
  /// 1970-01-01 00:00 UTC.
  static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

  /// MinValue(): 0001-01-01 00:00, Unspecified.
  constexpr DateTime() = default;

  static constexpr DateTime MinValue() { return DateTime(); }
  /// 9999-12-31 23:59:59.9999999, Unspecified.
  static constexpr DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified); }

  /// `ticks` in [0, MaxTicks] and a kind that is one of the three enumerators; otherwise std::nullopt.
  static std::optional<DateTime> FromTicks(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);

  /// A calendar date and time of day: year 1-9999, month 1-12, day within the month (29 February only in
  /// leap years), hour 0-23, minute and second 0-59, millisecond 0-999, a valid kind; anything else gives
  /// std::nullopt.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0,
                                           DateTimeKind kind = DateTimeKind::Unspecified);

  /// Reads .NET's 64-bit binary form: bits 0-61 are ticks, bits 62-63 the kind (0 Unspecified, 1 UTC,
  /// 2 Local, 3 Local in the repeated hour of a daylight-saving change). Ticks above MaxTicks give
  /// std::nullopt. .NET stores a Local value as its UTC ticks and converts them with the reader's time zone;
  /// this engine knows no zone, so kinds 2 and 3 read as Local with the tick bits taken as they are (and a
  /// negative UTC moment that .NET wraps to the top of the tick range is rejected as out of range).
  static std::optional<DateTime> FromBinary(std::int64_t data);

  /// The binary form: Unspecified is the ticks, UTC is `ticks | (1 << 62)`, Local is `ticks | (2 << 62)`
  /// with the ticks unconverted (FromBinary reads it back unchanged; a .NET reader would shift it by its
  /// zone's offset, so persisted dates should be UTC).
  std::int64_t ToBinary() const;

  /// UTC moments from Unix time; outside 0001-01-01 .. 9999-12-31 23:59:59.999 gives std::nullopt.
  /// Parses a UTC time "YYYY-MM-DDTHH:MM:SSZ" (optionally with ".fff" before the Z), the form
  /// ToIsoString writes; nullopt for anything else.
  static std::optional<DateTime> ParseIso(std::string_view text);
  static std::optional<DateTime> FromUnixSeconds(std::int64_t seconds);
  static std::optional<DateTime> FromUnixMilliseconds(std::int64_t milliseconds);

  /// Whole milliseconds since the Unix epoch, rounded down (earlier moments are negative). The ticks are
  /// taken as UTC whatever the kind.
  std::int64_t ToUnixMilliseconds() const;

  /// Proleptic Gregorian leap year rule, for any year.
  static bool IsLeapYear(int year);
  /// 28-31 for month 1-12; 0 for any other month.
  static int DaysInMonth(int year, int month);

  constexpr std::int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  int Year() const;         ///< 1-9999
  int Month() const;        ///< 1-12
  int Day() const;          ///< 1-31
  int DayOfYear() const;    ///< 1-366
  int Hour() const;         ///< 0-23
  int Minute() const;       ///< 0-59
  int Second() const;       ///< 0-59
  int Millisecond() const;  ///< 0-999
  engine::DayOfWeek DayOfWeek() const;
  /// Midnight of the same day, same kind.
  DateTime Date() const;

  /// Modern .NET semantics: whole ticks, the fraction of a unit truncated towards zero (.NET Framework
  /// rounded to whole milliseconds). Clamped to the range; NaN adds nothing.
  DateTime AddTicks(std::int64_t ticks) const;
  DateTime AddSeconds(double seconds) const;
  DateTime AddMinutes(double minutes) const;
  DateTime AddHours(double hours) const;
  DateTime AddDays(double days) const;

  /// The span between two moments, by ticks; the kinds are ignored, as in .NET.
  friend TimeSpan operator-(DateTime a, DateTime b);
  friend DateTime operator+(DateTime a, TimeSpan b);
  friend DateTime operator-(DateTime a, TimeSpan b);

  /// Comparisons look at the ticks only, as in .NET: a UTC and an Unspecified value with equal ticks are
  /// equal.
  friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
  friend constexpr std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

  /// "yyyy-MM-ddTHH:mm:ss.fff", milliseconds truncated, with "Z" appended for UTC; Local and Unspecified
  /// carry no zone designator ("2026-12-22T21:16:15.000Z" is a UTC value).
  std::string ToIsoString() const;

 private:
  struct CalendarDate {
    int year;
    int month;
    int day;
    int dayOfYear;
  };

  constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

  static bool IsValidKind(DateTimeKind kind);
  static CalendarDate ToCalendarDate(std::int64_t ticks);
  static std::optional<DateTime> FromUnixUnits(std::int64_t count, std::int64_t ticksPerUnit);
  DateTime AddUnits(double value, std::int64_t ticksPerUnit) const;

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
