#include "helper_kit/HelperFunctionsFormat.h"

#include <cmath>

#include "engine/text/NumberFormat.h"

namespace helperkit {

namespace {

std::string FormatTwoDigits(int value) {
  return engine::NumberFormat::FormatD(value, 2);
}

/// Length in bytes of the white-space character that starts at `i` in UTF-8 `text`, or 0.
/// Invalid UTF-8 is never white space, so it is kept as it is.
size_t FormatWhiteSpaceLength(std::string_view text, size_t i) {
  const auto byte = [&text](size_t at) { return static_cast<unsigned char>(text[at]); };
  const size_t left = text.size() - i;
  const unsigned char lead = byte(i);
  if (lead == ' ' || (lead >= 0x09 && lead <= 0x0D)) {
    return 1;
  }
  if (lead == 0xC2 && left >= 2 && (byte(i + 1) == 0x85 || byte(i + 1) == 0xA0)) {
    return 2;  // U+0085 next line, U+00A0 no-break space
  }
  if (left < 3) {
    return 0;
  }
  const unsigned char b1 = byte(i + 1);
  const unsigned char b2 = byte(i + 2);
  if (lead == 0xE1 && b1 == 0x9A && b2 == 0x80) {
    return 3;  // U+1680 ogham space mark
  }
  if (lead == 0xE2 && b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF)) {
    return 3;  // U+2000-U+200A spaces, U+2028 line and U+2029 paragraph separators, U+202F
  }
  if (lead == 0xE2 && b1 == 0x81 && b2 == 0x9F) {
    return 3;  // U+205F medium mathematical space
  }
  if (lead == 0xE3 && b1 == 0x80 && b2 == 0x80) {
    return 3;  // U+3000 ideographic space
  }
  return 0;
}

}  // namespace

std::string HelperFunctionsFormat::FormatLongNumber(int64_t number) {
  return engine::NumberFormat::FormatN0(number);
}

std::string HelperFunctionsFormat::FormatIdleGameGold(double number, bool noExtraZeroes) {
  if (!std::isfinite(number)) {
    return engine::NumberFormat::FormatG(number);
  }
  const double magnitude = std::fabs(number);
  for (const Abbrevation& abbrevation : s_abbrevations) {
    const double key = static_cast<double>(abbrevation.key);
    if (key > magnitude) {
      continue;
    }
    const double remainder = std::fmod(number, key);  // carries the sign of the number
    const double whole = (number - remainder) / key;
    // The tenth comes from the size of the remainder: the sign is already in `whole`, and a
    // signed tenth would print negative amounts as "-1.-5K".
    double tenth = std::nearbyint(std::fabs(remainder) / (key / 10.0));
    if (tenth >= 10.0) {
      tenth = 9.0;  // 1960 reads "1.9K": a tenth never rounds up into the whole units
    }
    std::string text = engine::NumberFormat::FormatG(whole);
    if (tenth != 0.0) {
      text += '.';
      text += std::to_string(static_cast<int>(tenth));
    }
    text += abbrevation.value;
    return text;
  }
  return noExtraZeroes ? engine::NumberFormat::FormatG(number) : engine::NumberFormat::FormatFixed(number, 2);
}

std::string HelperFunctionsFormat::FormatDouble(double myNumber) {
  std::string text = engine::NumberFormat::FormatFixed(myNumber, 2);
  if (text.size() > 3 && text.ends_with(".00")) {
    text.resize(text.size() - 3);
  }
  return text;
}

std::string HelperFunctionsFormat::FormatFloatPercentage(float percentage) {
  return engine::NumberFormat::FormatPercentInvariant(percentage, 0);
}

std::string HelperFunctionsFormat::FormatTime(int64_t timeMS, TimeFormat format) {
  // Whole milliseconds convert to ticks exactly far beyond any real duration.
  const engine::TimeSpan span = engine::TimeSpan::FromMilliseconds(static_cast<double>(timeMS));
  switch (format) {
    case TimeFormat::HoursMinutesSeconds:
      return FormatTwoDigits(span.Hours()) + ":" + FormatTwoDigits(span.Minutes()) + ":" +
             FormatTwoDigits(span.Seconds());
    case TimeFormat::MinutesSeconds:
      return FormatTwoDigits(span.Minutes()) + ":" + FormatTwoDigits(span.Seconds());
    case TimeFormat::Seconds:
      return FormatTwoDigits(span.Seconds());
  }
  return std::string();
}

std::string HelperFunctionsFormat::FormatTimeSpanDDHHMMSS(engine::TimeSpan timeSpan) {
  return FormatTwoDigits(timeSpan.Days()) + ":" + FormatTimeSpanHHMMSS(timeSpan);
}

std::string HelperFunctionsFormat::FormatTimeSpanHHMMSS(engine::TimeSpan timeSpan) {
  return FormatTwoDigits(timeSpan.Hours()) + ":" + FormatTimeSpanMMSS(timeSpan);
}

std::string HelperFunctionsFormat::FormatTimeSpanMMSS(engine::TimeSpan timeSpan) {
  return FormatTwoDigits(timeSpan.Minutes()) + ":" + FormatTimeSpanSS(timeSpan);
}

std::string HelperFunctionsFormat::FormatTimeSpanSS(engine::TimeSpan timeSpan) {
  return FormatTwoDigits(timeSpan.Seconds());
}

std::string HelperFunctionsFormat::FormatTimeSpanAuto(engine::TimeSpan timeSpan) {
  if (timeSpan.Days() > 0) {
    return FormatTimeSpanDDHHMMSS(timeSpan);
  }
  if (timeSpan.Hours() > 0) {
    return FormatTimeSpanHHMMSS(timeSpan);
  }
  if (timeSpan.Minutes() > 0) {
    return FormatTimeSpanMMSS(timeSpan);
  }
  return FormatTimeSpanSS(timeSpan);
}

std::string HelperFunctionsFormat::RemoveWhiteSpace(std::string_view input) {
  std::string out;
  out.reserve(input.size());
  size_t i = 0;
  while (i < input.size()) {
    const size_t skip = FormatWhiteSpaceLength(input, i);
    if (skip > 0) {
      i += skip;
    } else {
      out += input[i++];
    }
  }
  return out;
}

}  // namespace helperkit
