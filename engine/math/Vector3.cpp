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

// Splits `a` and `b` into lengths and unit directions; false when either is too short to have a direction.
bool Vector3SplitDirections(Vector3 a, Vector3 b, float& lengthA, float& lengthB, Vector3& directionA,
                            Vector3& directionB) {
  lengthA = a.Magnitude();
  lengthB = b.Magnitude();
  if (lengthA <= VectorMath::kNormalizeEpsilon || lengthB <= VectorMath::kNormalizeEpsilon) {
    return false;
  }
  directionA = a / lengthA;
  directionB = b / lengthB;
  return true;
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
  float lengthA = 0.0f;
  float lengthB = 0.0f;
  Vector3 directionA;
  Vector3 directionB;
  if (!Vector3SplitDirections(a, b, lengthA, lengthB, directionA, directionB)) {
    return LerpUnclamped(a, b, t);
  }
  const float angle = VectorMath::AngleRadians(directionA, directionB);
  return Vector3TurnTowards(directionA, directionB, angle * t) * Mathf::LerpUnclamped(lengthA, lengthB, t);
}

Vector3 Vector3::RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
  float currentLength = 0.0f;
  float targetLength = 0.0f;
  Vector3 from;
  Vector3 to;
  if (!Vector3SplitDirections(current, target, currentLength, targetLength, from, to)) {
    return MoveTowards(current, target, maxMagnitudeDelta);
  }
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
