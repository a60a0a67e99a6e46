/*
 * Evaluates a cubic Bézier curve in space and converts between its parameter and the distance
 * travelled along it. The constructor measures the curve once as a chain of straight pieces, and
 * both conversions interpolate in that table. Samples by distance or by nearest point first find a
 * parameter and then go through SampleAt, which builds location, direction and orientation.
 */
#include "helper_kit/motion/BezierCurve.h"

#include <algorithm>

#include "engine/math/Mathf.h"

namespace helperkit {

using engine::Vector3;

// Entry i holds the summed chord lengths up to parameter i / kSteps, so the table never decreases
// and its last entry is the total length.
BezierCurve::BezierCurve(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3) : m_points{p0, p1, p2, p3} {
  Vector3 previous = p0;
  for (int i = 1; i <= kSteps; ++i) {
    const Vector3 here = GetLocation(static_cast<float>(i) / kSteps);
    m_lengths[static_cast<size_t>(i)] = m_lengths[static_cast<size_t>(i - 1)] + (here - previous).Magnitude();
    previous = here;
  }
  m_length = m_lengths[kSteps];
}

Vector3 BezierCurve::GetLocation(float t) const {
  t = engine::Mathf::Clamp01(t);
  const Vector3 a = Vector3::LerpUnclamped(m_points[0], m_points[1], t);
  const Vector3 b = Vector3::LerpUnclamped(m_points[1], m_points[2], t);
  const Vector3 c = Vector3::LerpUnclamped(m_points[2], m_points[3], t);
  return Vector3::LerpUnclamped(Vector3::LerpUnclamped(a, b, t), Vector3::LerpUnclamped(b, c, t), t);
}

// This is the derivative of the cubic, so its magnitude varies with t. Where it vanishes, the
// direction from start to end stands in so that callers still get a tangent.
Vector3 BezierCurve::GetVelocity(float t) const {
  t = engine::Mathf::Clamp01(t);
  const float u = 1.0f - t;
  const Vector3 v = (m_points[1] - m_points[0]) * (3.0f * u * u) +
                    (m_points[2] - m_points[1]) * (6.0f * u * t) +
                    (m_points[3] - m_points[2]) * (3.0f * t * t);
  // A control point on its anchor gives a zero derivative at that end.
  return v.SqrMagnitude() > 1e-12f ? v : m_points[3] - m_points[0];
}

float BezierCurve::TimeAtDistance(float distance) const {
  if (m_length <= 0.0f) {
    return 0.0f;
  }
  distance = engine::Mathf::Clamp(distance, 0.0f, m_length);
  // The search starts at entry 1 so that a piece always has an entry before it, even at distance
  // 0.
  const auto it = std::lower_bound(m_lengths.begin() + 1, m_lengths.end(), distance);
  const int i = std::min(static_cast<int>(it - m_lengths.begin()), kSteps);
  const float before = m_lengths[static_cast<size_t>(i - 1)];
  const float piece = m_lengths[static_cast<size_t>(i)] - before;
  // If entries 2 and 3 hold 4 and 6, distance 5 lies halfway and gives (2 + 0.5) / kSteps. A piece
  // of zero length would divide by zero, so its start is used.
  const float within = piece > 0.0f ? (distance - before) / piece : 0.0f;
  return (static_cast<float>(i - 1) + within) / kSteps;
}

float BezierCurve::DistanceAtTime(float t) const {
  t = engine::Mathf::Clamp01(t);
  const float scaled = t * kSteps;
  // At t = 1 the index would be kSteps and the next entry out of range; capping it makes the
  // fraction 1 and yields the full length.
  const int i = std::min(static_cast<int>(scaled), kSteps - 1);
  const float within = scaled - static_cast<float>(i);
  return m_lengths[static_cast<size_t>(i)] +
         (m_lengths[static_cast<size_t>(i + 1)] - m_lengths[static_cast<size_t>(i)]) * within;
}

CurveSample BezierCurve::SampleAt(float t) const {
  CurveSample sample;
  sample.timeInCurve = engine::Mathf::Clamp01(t);
  sample.location = GetLocation(sample.timeInCurve);
  sample.tangent = GetVelocity(sample.timeInCurve).Normalized();
  Vector3 up = Vector3::ProjectOnPlane(Vector3::Up(), sample.tangent);
  // On a nearly vertical tangent the projected up vector shrinks to almost nothing, so the forward
  // axis supplies the up direction instead.
  if (up.SqrMagnitude() < 1e-8f) {
    up = Vector3::ProjectOnPlane(Vector3::Forward(), sample.tangent);
  }
  sample.up = up.Normalized();
  sample.rotation = engine::Quaternion::LookRotation(sample.tangent, sample.up);
  sample.distanceInCurve = DistanceAtTime(sample.timeInCurve);
  return sample;
}

CurveSample BezierCurve::GetSampleAtDistance(float distance) const {
  CurveSample sample = SampleAt(TimeAtDistance(distance));
  // Overwrites the value SampleAt derived from the parameter, so the clamped request comes back
  // without rounding from the round trip.
  sample.distanceInCurve = engine::Mathf::Clamp(distance, 0.0f, m_length);
  return sample;
}

CurveSample BezierCurve::GetProjectionSample(Vector3 point) const {
  int nearest = 0;
  float best = engine::Mathf::Infinity;
  for (int i = 0; i <= kSteps; ++i) {
    const float d = (GetLocation(static_cast<float>(i) / kSteps) - point).SqrMagnitude();
    if (d < best) {
      best = d;
      nearest = i;
    }
  }
  // The distance to a point is not always convex along the whole curve, but it is between the
  // neighbours of the nearest measured point: a golden-section search finds its minimum there.
  float lo = static_cast<float>(std::max(nearest - 1, 0)) / kSteps;
  float hi = static_cast<float>(std::min(nearest + 1, kSteps)) / kSteps;
  constexpr float kRatio = 0.6180339887f;
  // Each pass keeps about 0.618 of the interval, so 24 passes narrow it to roughly a
  // hundred-thousandth of its starting width.
  for (int iteration = 0; iteration < 24; ++iteration) {
    const float a = hi - (hi - lo) * kRatio;
    const float b = lo + (hi - lo) * kRatio;
    if ((GetLocation(a) - point).SqrMagnitude() < (GetLocation(b) - point).SqrMagnitude()) {
      hi = b;
    } else {
      lo = a;
    }
  }
  return SampleAt((lo + hi) * 0.5f);
}

}  // namespace helperkit
