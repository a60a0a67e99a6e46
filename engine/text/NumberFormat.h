#pragma once

#include <concepts>
#include <cstdint>
#include <string>

namespace engine {

/// Number-to-text conversions that match the .NET formats the game's texts were written against.
///
/// Rounding, shared by every format here: the exact binary value of the double is rounded, and a true
/// midpoint (one that is exactly representable, such as 0.125 or 2.5) goes away from zero. So 2.675 with two
/// decimals gives "2.67" (its binary value is 2.67499999...), 0.125 gives "0.13", 2.5 with no decimals "3".
///
/// Choices where .NET versions disagree:
/// - A result that rounds to zero never carries a minus sign ("0", "0.00", "0 %"), as in .NET Framework;
///   .NET Core 3.0+ would print "-0".
/// - Non-finite values are "NaN", "Infinity" and "-Infinity" in every format (no digits, no "%").
class NumberFormat {
 public:
  /// "n0" in the English culture: thousands grouped with ",", no decimals, "-" before negatives.
  /// 12345 -> "12,345", -1234.5 -> "-1,235", 1e20 -> "100,000,000,000,000,000,000" (all exact digits).
  static std::string FormatN0(double value);

  /// "n0" for whole numbers, every 64-bit value including the most negative one.
  static std::string FormatN0(std::int64_t value);

  /// Any other integer type (int, short, unsigned up to 32 bits) goes through the 64-bit form; without this,
  /// FormatN0(5) would be ambiguous between the double and the int64 overloads.
  template <std::integral T>
  requires(!std::same_as<T, std::int64_t> && !std::same_as<T, bool> &&
           (std::signed_integral<T> || sizeof(T) < sizeof(std::int64_t))) static std::string
      FormatN0(T value) {
    return FormatN0(static_cast<std::int64_t>(value));
  }

  /// "G" for doubles: at most 15 significant digits (as .NET Framework's "G" and every .NET's "G15"; .NET
  /// Core 3.0+'s bare "G" prints the shortest round-trip form instead), no trailing zeros, no decimal point
  /// for whole numbers. Fixed notation while the decimal exponent e of the rounded value satisfies -5 < e <
  /// 15, otherwise "d.dddE+XX" with a signed exponent of at least two digits: 1e15 -> "1E+15", 0.0001 ->
  /// "0.0001", 0.00001 -> "1E-05", 123456789012345678 -> "1.23456789012346E+17".
  static std::string FormatG(double value);

  /// "G" for floats, .NET's default text of a System.Single (float.ToString() on .NET Framework and Mono):
  /// the exact value of `value` rounded to at most 7 significant digits, otherwise as FormatG, with
  /// scientific notation from the exponent 7 on. 1.5f -> "1.5", 0.1f -> "0.1" (FormatG of the same float
  /// gives "0.100000001490116"), 1e7f -> "1E+07", 1234567.0f -> "1234567".
  static std::string FormatGSingle(float value);

  /// Custom "0.00"-style format with `decimals` zero placeholders: exactly that many decimals, at least one
  /// integer digit, no grouping; "." as the decimal point. `decimals` is clamped to [0, 99] (0 gives no
  /// point).
  static std::string FormatFixed(double value, int decimals);

  /// "Dn": the integer with at least `digits` digits, zero-padded, "-" before the padding (-5, 2 -> "-05").
  /// `digits` is clamped to [1, 99].
  static std::string FormatD(std::int64_t value, int digits);

  /// Invariant culture "Pn": value x 100 (an exact decimal shift, not a floating-point multiply) with
  /// `decimals` decimals, grouped with ",", then " %": 0.25 -> "25 %", -0.5 -> "-50 %", 12.345 -> "1,235 %".
  /// `decimals` is clamped to [0, 99].
  static std::string FormatPercentInvariant(double value, int decimals);
};

}  // namespace engine
