#pragma once

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

/// The algorithms Vector2, Vector3 and Vector4 share, written once over any of them. `V` has arithmetic
/// operators with floats, a default constructor giving zero and a static `Dot`. Game code calls the
/// members of the vector types, which forward here.
class VectorMath {
 public:
  VectorMath() = delete;

  /// Vectors this short or shorter normalise to zero.
  static constexpr float kNormalizeEpsilon = 1e-5f;

  /// Length of `v`.
  template <class V>
  static float Magnitude(const V& v) {
    return std::sqrt(V::Dot(v, v));
  }

  /// `v` scaled to length 1; zero when `v` is no longer than kNormalizeEpsilon.
  template <class V>
  static V Normalized(const V& v) {
    const float length = Magnitude(v);
    return length > kNormalizeEpsilon ? v / length : V{};
  }

  /// `current` moved in a straight line towards `target` by at most `maxDelta` (a length), never past it;
  /// a negative `maxDelta` moves away.
  template <class V>
  static V MoveTowards(const V& current, const V& target, float maxDelta) {
    const V toTarget = target - current;
    const float sqrDistance = V::Dot(toTarget, toTarget);
    if (sqrDistance == 0.0f || (maxDelta >= 0.0f && sqrDistance <= maxDelta * maxDelta)) {
      return target;
    }
    return current + toTarget * (maxDelta / std::sqrt(sqrDistance));
  }

  /// `v` shortened to `maxLength` (>= 0) when longer; otherwise unchanged.
  template <class V>
  static V ClampMagnitude(const V& v, float maxLength) {
    const float sqrLength = V::Dot(v, v);
    if (sqrLength <= maxLength * maxLength) {
      return v;
    }
    return v * (maxLength / std::sqrt(sqrLength));
  }

  /// The part of `v` along `onNormal` (any length); zero when `onNormal` is zero.
  template <class V>
  static V Project(const V& v, const V& onNormal) {
    const float sqrLength = V::Dot(onNormal, onNormal);
    // Below the smallest normal float the division would lose every digit.
    if (sqrLength < 1.17549435e-38f) {
      return V{};
    }
    return onNormal * (V::Dot(v, onNormal) / sqrLength);
  }

  /// Unsigned angle between two vectors in radians, in [0, PI]; 0 when the product of their lengths is
  /// below 1e-15.
  template <class V>
  static float AngleRadians(const V& from, const V& to) {
    const float fromLength = Magnitude(from);
    const float toLength = Magnitude(to);
    if (fromLength * toLength < 1e-15f) {
      return 0.0f;
    }
    // For unit a and b the angle is 2 atan2(|a - b|, |a + b|): unlike acos of the dot product it keeps its
    // digits near 0 and 180 degrees.
    const V a = from / fromLength;
    const V b = to / toLength;
    return 2.0f * std::atan2(Magnitude(a - b), Magnitude(a + b));
  }

  /// The critically damped spring of Mathf::SmoothDamp for vectors; the change is limited by length.
  /// Instantiated for Vector2 and Vector3.
  template <class V>
  static V SmoothDamp(const V& current, const V& target, V& velocity, float smoothTime, float maxSpeed,
                      float deltaTime);
};

}  // namespace engine
