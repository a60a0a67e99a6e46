#pragma once

#include <vector>

#include "engine/content/FieldCodec.h"
#include "engine/math/Color.h"

namespace engine {

/// Stand-in for the engine's colour gradient until the animation pieces land: colour keys and
/// alpha keys blended linearly. Replaced by the engine's own.
class Gradient {
 public:
  struct ColorKey {
    Color color;
    float time = 0.0f;
  };
  struct AlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
  };

  /// White, opaque.
  Gradient();
  void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  const std::vector<ColorKey>& ColorKeys() const { return m_colorKeys; }
  const std::vector<AlphaKey>& AlphaKeys() const { return m_alphaKeys; }
  Color Evaluate(float time) const;

 private:
  std::vector<ColorKey> m_colorKeys;
  std::vector<AlphaKey> m_alphaKeys;
};

/// `{"colorKeys": [[r, g, b, t], ...], "alphaKeys": [[a, t], ...]}`.
template <>
struct FieldCodec<Gradient> {
  static constexpr bool kHoldsRefs = false;
  static void Read(Gradient& value, const JsonValue& json, ReadContext& ctx);
  static JsonValue Write(const Gradient& value, WriteContext& ctx);
  static void Remap(Gradient&, const RemapTable&) {}
};

}  // namespace engine
