#include "engine/math/Vector3.h"

#include "engine/math/MathFormat.h"

namespace engine {

namespace {

// `from` (unit) turned by `radians` in its plane with `to` (unit), towards `to` for positive angles. When the
// two are parallel or opposite, there is no such plane and any perpendicular serves.
Vector3 Vector3TurnTowards(Vector3 from, Vector3 to, float radians) {
  const Vector3 across = to - from * Vector3::Dot(from, to);
  const float acrossLength = across.Magnitude();
  const Vector3 side = acrossLength > 1e-30f ? across / acrossLength : Vector3::AnyPerpendicular(from);
  return from * std::cos(radians) + side * std::sin(radians);
}

}  // namespace

std::string Vector3::ToString() const {
  return MathFormat::Tuple({x, y, z}, 2);
}

Vector3 Vector3::AnyPerpendicular(Vector3 v) {
  const Vector3 unit = v.Normalized();
  if (unit.SqrMagnitude() == 0.0f) {
    return Up();
  }
  // The axis least aligned with `v` keeps the cross product far from zero (length at least sqrt(2/3)).
  const float ax = std::fabs(unit.x);
  const float ay = std::fabs(unit.y);
  const float az = std::fabs(unit.z);
  const Vector3 axis = (ax <= ay && ax <= az) ? Right() : (ay <= az ? Up() : Forward());
  return Cross(unit, axis).Normalized();
}

Vector3 Vector3::Slerp(Vector3 a, Vector3 b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(Vector3 a, Vector3 b, float t) {
  const float lengthA = a.Magnitude();
  const float lengthB = b.Magnitude();
  if (lengthA <= VectorMath::kNormalizeEpsilon || lengthB <= VectorMath::kNormalizeEpsilon) {
    return LerpUnclamped(a, b, t);
  }
  const Vector3 directionA = a / lengthA;
  const Vector3 directionB = b / lengthB;
  const float angle = VectorMath::AngleRadians(directionA, directionB);
  return Vector3TurnTowards(directionA, directionB, angle * t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  const float currentLength = current.Magnitude();
  const float targetLength = target.Magnitude();
  if (currentLength <= VectorMath::kNormalizeEpsilon || targetLength <= VectorMath::kNormalizeEpsilon) {
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
  const Vector3 from = current / currentLength;
  const Vector3 to = target / targetLength;
  const float angle = VectorMath::AngleRadians(from, to);
  // A negative step turns away, but no further than the opposite direction.
  const float step = Mathf::Max(Mathf::Min(maxRadiansDelta, angle), angle - Mathf::PI);
  const float length = Mathf::Max(0.0f, Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta));
  if (step == angle && length == targetLength) {
    // Arrived: hand back the target itself so per-frame callers do not drift by rounding.
    return target;
  }
  return Vector3TurnTowards(from, to, step) * length;
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
  return VectorMath::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace engine
