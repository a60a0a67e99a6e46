#pragma once

#include <concepts>
#include <limits>

namespace engine {

/// `a + b`, held at the type's largest or smallest value instead of overflowing. For counters and
/// totals that come from outside (a saved record may already stand at the limit), where wrapping
/// round would be undefined behaviour and a negative count would be nonsense.
template <std::signed_integral T>
constexpr T SaturatingAdd(T a, T b) {
  T sum{};
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
  }
  return sum;
}

}  // namespace engine
