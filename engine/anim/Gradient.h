#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/EnumTraits.h"
#include "engine/content/FieldCodec.h"
#include "engine/math/Color.h"

namespace engine {

/// How a Gradient goes between its keys.
enum class GradientMode : int32_t {
  /// Straight from one key to the next.
  Blend = 0,
  /// Each key's value holds from the key before it up to the key itself.
  Fixed = 1,
};
PF_ENUM(GradientMode, Blend, Fixed)

/// A colour key: red, green and blue at a time in [0, 1].
struct GradientColorKey {
  Color color;
  float time = 0.0f;
};

/// An alpha key: an alpha at a time in [0, 1].
struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

/// A colour over [0, 1] made of colour keys and separate alpha keys. Before the first key and
/// after the last a channel holds its end value; without keys colour is white and alpha 1.
/// The default gradient is white and opaque from 0 to 1. In content:
/// {"colorKeys": [[r, g, b, t], ...], "alphaKeys": [[a, t], ...], "mode": "Blend"} (both lists
/// and the mode optional; times outside [0, 1] are brought into range, keys are sorted by time).
class Gradient {
 public:
  Gradient();
  Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
           GradientMode mode = GradientMode::Blend);

  /// The colour at `time` (clamped to [0, 1]).
  Color Evaluate(float time) const;

  const std::vector<GradientColorKey>& ColorKeys() const { return m_colorKeys; }
  const std::vector<GradientAlphaKey>& AlphaKeys() const { return m_alphaKeys; }
  /// Replaces the keys (sorted by time, times clamped to [0, 1]).
  void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
  GradientMode GetMode() const { return m_mode; }
  void SetMode(GradientMode mode) { m_mode = mode; }

  bool operator==(const Gradient& other) const;

 private:
  std::vector<GradientColorKey> m_colorKeys;
  std::vector<GradientAlphaKey> m_alphaKeys;
  GradientMode m_mode = GradientMode::Blend;
};

template <>
struct FieldCodec<Gradient> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Gradient& value, const JsonValue& json, ReadContext& ctx);
  static JsonValue Write(const Gradient& value, WriteContext& ctx);
  static void Remap(Gradient&, const RemapTable&) {}
};

}  // namespace engine
