#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"

namespace engine {

/// An RGBA colour with one byte a channel, 0 to 255: the form textures and vertex colours store.
/// Default-constructed it is (0, 0, 0, 0).
struct Color32 {
  /// Red byte.
  std::uint8_t r = 0;
  /// Green byte.
  std::uint8_t g = 0;
  /// Blue byte.
  std::uint8_t b = 0;
  /// Alpha byte: 0 transparent, 255 opaque.
  std::uint8_t a = 0;

  /// (0, 0, 0, 0).
  constexpr Color32() = default;
  /// The channels as given.
  constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
      : r(red), g(green), b(blue), a(alpha) {}
  /// Each channel of `c` clamped to [0, 1], times 255, rounded to the nearest byte (halves to even).
  explicit Color32(Color c);

  /// Each channel divided by 255.
  constexpr Color ToColor() const {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            static_cast<float>(a) / 255.0f};
  }
  /// "RGBA(r, g, b, a)" with whole numbers: "RGBA(255, 128, 0, 255)".
  std::string ToString() const;

  /// Exact channel-wise comparison.
  friend constexpr bool operator==(Color32 x, Color32 y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
  /// Not operator==.
  friend constexpr bool operator!=(Color32 x, Color32 y) { return !(x == y); }
};

}  // namespace engine
