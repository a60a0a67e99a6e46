#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/content/EnumTraits.h"
#include "engine/time/TimeSpan.h"

namespace helperkit {

/// Number and time text for the UI, in the English culture unless stated (HelperFunctionsFormat.cpp).
/// Any thread.
class HelperFunctionsFormat {
 public:
  HelperFunctionsFormat() = delete;

  /// How FormatTime lays out a duration.
  enum class TimeFormat : int32_t { HoursMinutesSeconds = 0, MinutesSeconds = 1, Seconds = 2 };

  /// A short-number suffix: numbers of at least `key` are written in units of `key`.
  struct Abbrevation {
    int64_t key;
    std::string_view value;
  };
  /// The suffixes, largest first: T, B, M, K.
  static constexpr Abbrevation s_abbrevations[4] = {
      {1000000000000, "T"}, {1000000000, "B"}, {1000000, "M"}, {1000, "K"}};

  /// The integer with "," group separators and no decimals: 12345 -> "12,345".
  static std::string FormatLongNumber(int64_t number);
  /// Short form with a suffix for amounts of 1000 and more: whole units of the largest fitting
  /// suffix, then "." and the tenth when it is not 0 (rounded half to even from the remainder,
  /// capped at 9): 1500 -> "1.5K", 1960 -> "1.9K", -1500 -> "-1.5K", 2500000 -> "2.5M".
  /// Smaller amounts are the plain number when `noExtraZeroes`, else with two decimals
  /// (999 -> "999.00"). Infinities and NaN are written as such.
  static std::string FormatIdleGameGold(double number, bool noExtraZeroes);
  /// Two decimals ("2.50"), or the whole number the two-decimal text shows when its decimals are
  /// "00" (3 -> "3", 2.999 -> "3").
  static std::string FormatDouble(double myNumber);
  /// The invariant culture's percent with no decimals: 0.25 -> "25 %".
  static std::string FormatFloatPercentage(float percentage);
  /// `timeMS` milliseconds as "HH:MM:SS", "MM:SS" or "SS" (each part two digits at least, from
  /// the duration's components, so days are dropped and minutes stay below 60). An unknown
  /// format gives "".
  static std::string FormatTime(int64_t timeMS, TimeFormat format);
  /// "DD:HH:MM:SS" of the span's days, hours, minutes and seconds components.
  static std::string FormatTimeSpanDDHHMMSS(engine::TimeSpan timeSpan);
  /// "HH:MM:SS" of the hours, minutes and seconds components.
  static std::string FormatTimeSpanHHMMSS(engine::TimeSpan timeSpan);
  /// "MM:SS" of the minutes and seconds components.
  static std::string FormatTimeSpanMMSS(engine::TimeSpan timeSpan);
  /// "SS" of the seconds component.
  static std::string FormatTimeSpanSS(engine::TimeSpan timeSpan);
  /// The shortest of the four above that shows the span's largest positive component (days,
  /// then hours, then minutes); seconds only otherwise. 61 s -> "01:01", 59 s -> "59".
  static std::string FormatTimeSpanAuto(engine::TimeSpan timeSpan);
  /// `input` (UTF-8) without any white space: ASCII tab, line feed, vertical tab, form feed,
  /// carriage return and space, U+0085 and the Unicode space and separator characters.
  static std::string RemoveWhiteSpace(std::string_view input);
};

PF_ENUM(HelperFunctionsFormat::TimeFormat, HoursMinutesSeconds, MinutesSeconds, Seconds)

}  // namespace helperkit
