#pragma once

#include <vector>

#include "engine/content/FieldCodec.h"

namespace engine {

/// One key of a curve: a value at a time, with the slopes arriving at and leaving it.
struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;
  /// Authored without slopes: the curve runs straight to the neighbouring keys.
  bool linear = false;
};

/// A value over time made of keys joined by cubic Hermite segments. Before the first key and
/// after the last the curve holds the end value. An empty curve evaluates to 0.
/// In content: {"keys": [[time, value], [time, value, inTangent, outTangent], ...]}; keys with
/// two numbers run straight to their neighbours.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// A curve that is straight from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// Ease in and out from (t0, v0) to (t1, v1): flat at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  float Evaluate(float time) const;
  const std::vector<Keyframe>& Keys() const { return m_keys; }
  int Length() const { return static_cast<int>(m_keys.size()); }
  /// Adds a key keeping the keys sorted by time.
  void AddKey(const Keyframe& key);

  bool operator==(const AnimationCurve& other) const;

 private:
  float OutSlope(size_t i) const;
  float InSlope(size_t i) const;
  std::vector<Keyframe> m_keys;
};

template <>
struct FieldCodec<AnimationCurve> {
  static constexpr bool kHoldsRefs = false;
  static void Read(AnimationCurve& value, const JsonValue& json, ReadContext& ctx);
  static JsonValue Write(const AnimationCurve& value, WriteContext& ctx);
  static void Remap(AnimationCurve&, const RemapTable&) {}
};

}  // namespace engine
