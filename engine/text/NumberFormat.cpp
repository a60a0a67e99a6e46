#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>
#include <system_error>

namespace engine {

namespace {

constexpr int kNumberFormatMaxDecimals = 99;
constexpr int kNumberFormatMaxDigits = 99;
constexpr int kNumberFormatGeneralDigits = 15;
// .NET's default precision for float ("G" on a System.Single).
constexpr int kNumberFormatSingleDigits = 7;
// Fractional digits of the smallest subnormal, 2^-1074: every double is exact with this many.
constexpr int kNumberFormatMaxFractionDigits = 1074;

// The exact decimal expansion of a finite double, without sign or point.
struct NumberFormatDecimal {
  bool negative = false;
  std::string digits;     // integer digits first; "0" leads for magnitudes below 1
  int integerDigits = 0;  // how many of `digits` stand before the decimal point
};

NumberFormatDecimal NumberFormatExactDecimal(double value) {
  NumberFormatDecimal result;
  result.negative = std::signbit(value);
  const double magnitude = std::fabs(value);
  // A double is m * 2^(e-53) with an integer m, so 53 - e fractional digits reproduce it exactly; asking
  // for just that many keeps the expansion short for everyday values.
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  const int precision = magnitude == 0.0 ? 0 : std::clamp(53 - exponent, 0, kNumberFormatMaxFractionDigits);
  // 309 integer digits at most (large values need no fraction), or "0." and 1074 fraction digits.
  std::array<char, 1100> buffer{};
  const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                          std::chars_format::fixed, precision);
  const std::string_view text(buffer.data(),
                              error == std::errc{} ? static_cast<std::size_t>(end - buffer.data()) : 0);
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) {
    result.digits.assign(text);
    result.integerDigits = static_cast<int>(text.size());
  } else {
    result.digits.assign(text.substr(0, point));
    result.digits.append(text.substr(point + 1));
    result.integerDigits = static_cast<int>(point);
  }
  return result;
}

// Keeps the first `keep` digits (zero-padding when there are fewer). The dropped part is exact, so a first
// dropped digit of 5 or more means "at least half": rounding up then is half-away-from-zero on the magnitude.
void NumberFormatRoundAt(NumberFormatDecimal& number, int keep) {
  const auto kept = static_cast<std::size_t>(std::max(keep, 0));
  if (kept >= number.digits.size()) {
    number.digits.resize(kept, '0');
    return;
  }
  const bool up = number.digits[kept] >= '5';
  number.digits.resize(kept);
  if (!up) {
    return;
  }
  for (std::size_t i = kept; i-- > 0;) {
    if (number.digits[i] != '9') {
      ++number.digits[i];
      return;
    }
    number.digits[i] = '0';
  }
  number.digits.insert(number.digits.begin(), '1');
  ++number.integerDigits;
}

std::string NumberFormatNonFinite(double value) {
  if (std::isnan(value)) {
    return "NaN";
  }
  return value < 0.0 ? "-Infinity" : "Infinity";
}

// Sign, integer part (optionally grouped in threes with ","), then "." and the fraction when there is one.
std::string NumberFormatAssemble(bool negative, std::string_view integerPart, std::string_view fraction,
                                 bool grouped) {
  if (integerPart.empty()) {
    integerPart = "0";
  }
  const std::size_t firstSignificant = std::min(integerPart.find_first_not_of('0'), integerPart.size() - 1);
  integerPart.remove_prefix(firstSignificant);
  const bool isZero = integerPart == "0" && fraction.find_first_not_of('0') == std::string_view::npos;
  std::string text;
  text.reserve(integerPart.size() * 4 / 3 + fraction.size() + 3);
  if (negative && !isZero) {
    text.push_back('-');
  }
  for (std::size_t i = 0; i < integerPart.size(); ++i) {
    if (grouped && i > 0 && (integerPart.size() - i) % 3 == 0) {
      text.push_back(',');
    }
    text.push_back(integerPart[i]);
  }
  if (!fraction.empty()) {
    text.push_back('.');
    text.append(fraction);
  }
  return text;
}

// Rounds to `decimals` places after shifting the point `shift` places right (2 for percent).
std::string NumberFormatFixedPoint(double value, int decimals, int shift, bool grouped) {
  NumberFormatDecimal number = NumberFormatExactDecimal(value);
  number.integerDigits += shift;
  decimals = std::clamp(decimals, 0, kNumberFormatMaxDecimals);
  NumberFormatRoundAt(number, number.integerDigits + decimals);
  const std::string_view digits(number.digits);
  return NumberFormatAssemble(number.negative,
                              digits.substr(0, static_cast<std::size_t>(number.integerDigits)),
                              digits.substr(static_cast<std::size_t>(number.integerDigits)), grouped);
}

std::string NumberFormatMagnitudeDigits(std::int64_t value) {
  // Through unsigned arithmetic, so the most negative value has a magnitude too.
  const std::uint64_t magnitude =
      value < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
  return std::string(buffer.data(), result.ptr);
}

// "G" with at most `digits` significant digits; scientific from the exponent `digits` on, as .NET does.
std::string NumberFormatGeneral(double value, int digits) {
  if (!std::isfinite(value)) {
    return NumberFormatNonFinite(value);
  }
  if (value == 0.0) {
    return "0";
  }
  NumberFormatDecimal number = NumberFormatExactDecimal(value);
  const auto leading = [&number] { return static_cast<int>(number.digits.find_first_not_of('0')); };
  NumberFormatRoundAt(number, leading() + digits);
  // Rounding may carry into a new leading digit (9.99...95 -> 10), so look for it again.
  const int first = leading();
  const int exponent = number.integerDigits - first - 1;
  std::string significant = number.digits.substr(static_cast<std::size_t>(first));
  significant.erase(significant.find_last_not_of('0') + 1);

  if (exponent > -5 && exponent < digits) {
    const auto integerCount = static_cast<std::size_t>(std::max(exponent + 1, 0));
    std::string integerPart = significant.substr(0, std::min(integerCount, significant.size()));
    integerPart.resize(std::max(integerCount, std::size_t{1}), '0');
    std::string fraction = exponent >= 0
                               ? significant.substr(std::min(integerCount, significant.size()))
                               : std::string(static_cast<std::size_t>(-exponent - 1), '0') + significant;
    return NumberFormatAssemble(number.negative, integerPart, fraction, false);
  }

  std::string text = number.negative ? "-" : "";
  text.push_back(significant[0]);
  if (significant.size() > 1) {
    text.push_back('.');
    text.append(significant, 1);
  }
  text.append(exponent < 0 ? "E-" : "E+");
  const int exponentMagnitude = std::abs(exponent);
  if (exponentMagnitude < 10) {
    text.push_back('0');
  }
  text.append(std::to_string(exponentMagnitude));
  return text;
}

}  // namespace

std::string NumberFormat::FormatN0(double value) {
  if (!std::isfinite(value)) {
    return NumberFormatNonFinite(value);
  }
  return NumberFormatFixedPoint(value, 0, 0, true);
}

std::string NumberFormat::FormatN0(std::int64_t value) {
  return NumberFormatAssemble(value < 0, NumberFormatMagnitudeDigits(value), {}, true);
}

std::string NumberFormat::FormatG(double value) {
  return NumberFormatGeneral(value, kNumberFormatGeneralDigits);
}

std::string NumberFormat::FormatGSingle(float value) {
  return NumberFormatGeneral(static_cast<double>(value), kNumberFormatSingleDigits);
}

std::string NumberFormat::FormatFixed(double value, int decimals) {
  if (!std::isfinite(value)) {
    return NumberFormatNonFinite(value);
  }
  return NumberFormatFixedPoint(value, decimals, 0, false);
}

std::string NumberFormat::FormatD(std::int64_t value, int digits) {
  std::string magnitude = NumberFormatMagnitudeDigits(value);
  const auto width = static_cast<std::size_t>(std::clamp(digits, 1, kNumberFormatMaxDigits));
  if (magnitude.size() < width) {
    magnitude.insert(0, width - magnitude.size(), '0');
  }
  return value < 0 ? "-" + magnitude : magnitude;
}

std::string NumberFormat::FormatPercentInvariant(double value, int decimals) {
  if (!std::isfinite(value)) {
    return NumberFormatNonFinite(value);
  }
  // .NET scales the decimal digits rather than the double, so 100x never overflows or loses digits.
  return NumberFormatFixedPoint(value, decimals, 2, true) + " %";
}

}  // namespace engine
