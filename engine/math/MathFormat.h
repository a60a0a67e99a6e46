#pragma once

#include <initializer_list>
#include <string>

namespace engine {

/// Text for math values, independent of the C locale: '.' as the decimal point, no thousands separators.
/// Used by the ToString() of the math types.
class MathFormat {
 public:
  MathFormat() = delete;

  /// `value` with exactly `decimals` digits after the point (`decimals` is clamped to [0, 6]). Rounds the
  /// exact binary value; a true midpoint goes away from zero (0.125f -> "0.13"). A value that rounds to
  /// zero prints without a minus sign. Infinities give "Infinity" / "-Infinity", NaN gives "NaN".
  static std::string Fixed(float value, int decimals);
  /// The values as Fixed(value, decimals), comma-and-space separated in parentheses: "(1.00, 2.50)".
  static std::string Tuple(std::initializer_list<float> values, int decimals);
};

}  // namespace engine
