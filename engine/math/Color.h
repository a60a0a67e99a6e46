#pragma once

#include <string>

#include "engine/math/Mathf.h"

namespace engine {

/// A linear RGBA colour with float channels, nominally in [0, 1] (HDR values above 1 are allowed).
/// Default-constructed it is (0, 0, 0, 0), transparent black; Color(r, g, b) is opaque.
struct Color {
  /// Red channel.
  float r = 0.0f;
  /// Green channel.
  float g = 0.0f;
  /// Blue channel.
  float b = 0.0f;
  /// Alpha: 0 transparent, 1 opaque.
  float a = 0.0f;

  /// (0, 0, 0, 0): transparent black.
  constexpr Color() = default;
  /// The channels as given.
  constexpr Color(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
  /// An opaque colour: alpha 1.
  constexpr Color(float red, float green, float blue) : r(red), g(green), b(blue), a(1.0f) {}

  /// (1, 1, 1, 1).
  static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  /// (0, 0, 0, 1).
  static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  /// (1, 0, 0, 1).
  static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  /// (0, 1, 0, 1).
  static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  /// (0, 0, 1, 1).
  static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  /// (0, 0, 0, 0): transparent black.
  static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  /// (0.5, 0.5, 0.5, 1).
  static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  /// A warm yellow, (255, 235, 4) / 255 with alpha 1 (not pure (1, 1, 0)).
  static constexpr Color Yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
  /// (0, 1, 1, 1).
  static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  /// (1, 0, 1, 1).
  static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }

  /// Perceived brightness: 0.299 r + 0.587 g + 0.114 b (alpha ignored).
  constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
  /// "RGBA(r, g, b, a)" with three decimals: "RGBA(1.000, 0.500, 0.000, 1.000)".
  std::string ToString() const;

  /// Channel-wise a + (b - a) * t, alpha included, with `t` clamped to [0, 1].
  static constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  /// Channel-wise a + (b - a) * t for any `t`.
  static constexpr Color LerpUnclamped(Color a, Color b, float t) { return a + (b - a) * t; }
  /// Hue in [0, 1) (0 red, 1/3 green, 2/3 blue), saturation and value in [0, 1] for channels in [0, 1];
  /// alpha is ignored. Greys have hue 0 and saturation 0.
  static void RGBToHSV(Color rgb, float& h, float& s, float& v);
  /// The opaque colour with hue `h` (wraps: 1 is red again), saturation `s` and value `v`. With `hdr`
  /// false the channels are clamped to [0, 1]; with it true values above 1 pass through.
  static Color HSVToRGB(float h, float s, float v, bool hdr = true);

  /// Channel-wise sum.
  friend constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
  /// Channel-wise difference.
  friend constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
  /// Channel-wise product (tinting).
  friend constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
  /// Every channel, alpha included, times `s`.
  friend constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
  /// Every channel, alpha included, times `s`.
  friend constexpr Color operator*(float s, Color c) { return c * s; }
  /// Every channel, alpha included, divided by `s`.
  friend constexpr Color operator/(Color c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
  /// Approximate: true when the squared distance between the two as 4D vectors is below 1e-10.
  friend constexpr bool operator==(Color x, Color y) {
    const Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
  }
  /// Not operator==.
  friend constexpr bool operator!=(Color x, Color y) { return !(x == y); }
};

}  // namespace engine
