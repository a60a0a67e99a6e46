#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace helperkit {

/// One point of a spline as its movers read it: where it is, which way the curve runs, how it is
/// turned, and where along the spline it lies. World space unless the producer says otherwise.
struct CurveSample {
  /// The point itself.
  engine::Vector3 location;
  /// Unit direction of travel at the point (forward along the spline).
  engine::Vector3 tangent = engine::Vector3::Forward();
  /// Unit up of the point: world up made perpendicular to the tangent (world forward when the
  /// curve runs straight up or down).
  engine::Vector3 up = engine::Vector3::Up();
  /// Looks along the tangent with `up` as its up.
  engine::Quaternion rotation = engine::Quaternion::Identity();
  /// Metres from the start of its curve.
  float distanceInCurve = 0.0f;
  /// The curve's own parameter, 0 to 1.
  float timeInCurve = 0.0f;
};

}  // namespace helperkit
