#pragma once

#include "engine/math/Quaternion.h"

namespace helperkit {

/// Rotation helpers of the library. Stateless; main thread only for the overload that reads the
/// frame clock.
class QuaternionUtil {
 public:
  QuaternionUtil() = delete;

  /// Largest speed (per second, per quaternion component) the smoothing allows.
  static constexpr float kMaxSpeed = 1000.0f;

  /// Smooths `rot` towards `target` over about `time` seconds with this frame's game delta time
  /// (see the overload below). Needs a running engine.
  static engine::Quaternion SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                       engine::Quaternion& deriv, float time);
  /// A critically damped spring per quaternion component: `target` is taken on the shorter arc
  /// (negated unless dot(rot, target) > 0), each component is smoothed with the scalar smooth
  /// damp (velocity state = the matching component of `deriv`, maximum speed kMaxSpeed, time
  /// step `deltaTime` seconds), the result is normalised as a 4-vector, and `deriv` loses its
  /// part along the result so it stays tangent to the unit sphere. A `deltaTime` below the
  /// smallest positive float (a paused or zero-length frame) returns `rot` and leaves `deriv`.
  static engine::Quaternion SmoothDamp(engine::Quaternion rot, engine::Quaternion target,
                                       engine::Quaternion& deriv, float time, float deltaTime);
};

}  // namespace helperkit
