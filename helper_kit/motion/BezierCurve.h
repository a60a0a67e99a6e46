#pragma once

#include <array>

#include "engine/math/Vector3.h"
#include "helper_kit/motion/CurveSample.h"

namespace helperkit {

/// One cubic Bézier curve from `p0` to `p3` with the control points `p1` and `p2`, with a table
/// of arc lengths so that a distance along it maps to its parameter. Positions are in whatever
/// space the points were given in (the spline's local space). A plain value.
class BezierCurve {
 public:
  /// Arc-length table entries: the curve is measured as this many straight pieces.
  static constexpr int kSteps = 64;

  BezierCurve() = default;
  BezierCurve(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3);

  /// The point at parameter `t` (clamped to [0, 1]), by repeated linear blends.
  engine::Vector3 GetLocation(float t) const;
  /// The derivative at `t`, not normalised; along the chord where the control points make it 0.
  engine::Vector3 GetVelocity(float t) const;
  /// Length in metres (of the measured pieces).
  float Length() const { return m_length; }
  /// The parameter at `distance` metres from the start (clamped to the curve).
  float TimeAtDistance(float distance) const;
  /// Metres from the start to parameter `t`.
  float DistanceAtTime(float t) const;
  /// The sample at `distance` metres from the start, in the points' space.
  CurveSample GetSampleAtDistance(float distance) const;
  /// The sample of the curve nearest to `point`, in the points' space: the nearest measured
  /// point, refined between its neighbours.
  CurveSample GetProjectionSample(engine::Vector3 point) const;

  const std::array<engine::Vector3, 4>& Points() const { return m_points; }

 private:
  CurveSample SampleAt(float t) const;

  std::array<engine::Vector3, 4> m_points{};
  std::array<float, kSteps + 1> m_lengths{};  // metres from the start at t = i / kSteps
  float m_length = 0.0f;
};

}  // namespace helperkit
