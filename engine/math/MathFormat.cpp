#include "engine/math/MathFormat.h"

#include <charconv>
#include <cmath>

namespace engine {

std::string MathFormat::Fixed(float value, int decimals) {
  if (std::isnan(value)) {
    return "NaN";
  }
  if (std::isinf(value)) {
    return value > 0.0f ? "Infinity" : "-Infinity";
  }
  decimals = decimals < 0 ? 0 : (decimals > 6 ? 6 : decimals);
  long long unit = 1;
  for (int i = 0; i < decimals; ++i) {
    unit *= 10;
  }
  std::string text;
  if (std::fabs(value) < 8388608.0f) {
    // Below 2^23 a float can have a fraction. A 24-bit mantissa times at most 10^6 (20 bits) is exact in a
    // double, so std::llround sees the true value and sends a true midpoint away from zero.
    const long long scaled = std::llround(static_cast<double>(value) * static_cast<double>(unit));
    const long long magnitude = scaled < 0 ? -scaled : scaled;
    if (scaled < 0) {
      text += '-';
    }
    text += std::to_string(magnitude / unit);
    if (decimals > 0) {
      const std::string fraction = std::to_string(magnitude % unit);
      text += '.';
      text.append(static_cast<std::size_t>(decimals) - fraction.size(), '0');
      text += fraction;
    }
    return text;
  }
  // Floats this large are whole numbers: print every digit, then the zero decimals.
  char digits[64];
  const auto written =
      std::to_chars(digits, digits + sizeof digits, static_cast<double>(value), std::chars_format::fixed, 0);
  text.assign(digits, written.ptr);
  if (decimals > 0) {
    text += '.';
    text.append(static_cast<std::size_t>(decimals), '0');
  }
  return text;
}

std::string MathFormat::Tuple(std::initializer_list<float> values, int decimals) {
  std::string text = "(";
  bool first = true;
  for (const float value : values) {
    if (!first) {
      text += ", ";
    }
    first = false;
    text += Fixed(value, decimals);
  }
  text += ')';
  return text;
}

}  // namespace engine
