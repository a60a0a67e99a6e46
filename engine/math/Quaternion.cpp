#include "engine/math/Quaternion.h"

#include "engine/math/MathFormat.h"

namespace engine {

namespace {

Quaternion QuaternionAboutUnitAxis(Vector3 unitAxis, float radians) {
  const float half = radians * 0.5f;
  const float s = std::sin(half);
  return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, std::cos(half)};
}

// The rotation whose matrix has the given orthonormal axes as columns. Shepperd's method: solve first for the
// largest of w, x, y and z, so that no division is by a small number.
Quaternion QuaternionFromAxes(Vector3 xAxis, Vector3 yAxis, Vector3 zAxis) {
  const float m00 = xAxis.x, m10 = xAxis.y, m20 = xAxis.z;
  const float m01 = yAxis.x, m11 = yAxis.y, m21 = yAxis.z;
  const float m02 = zAxis.x, m12 = zAxis.y, m22 = zAxis.z;
  const float trace = m00 + m11 + m22;
  Quaternion q;
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

// An angle in radians as degrees in [0, 360).
float QuaternionWrapDegrees(float radians) {
  float degrees = radians * Mathf::Rad2Deg;
  if (degrees < 0.0f) {
    degrees += 360.0f;
  }
  // A tiny negative angle rounds up to 360 once wrapped; and -0 would print as a negative zero.
  if (degrees >= 360.0f || degrees == 0.0f) {
    degrees = 0.0f;
  }
  return degrees;
}

// weightA * a + weightB * b, normalised.
Quaternion QuaternionBlend(Quaternion a, float weightA, Quaternion b, float weightB) {
  return Quaternion(a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB,
                    a.z * weightA + b.z * weightB, a.w * weightA + b.w * weightB)
      .Normalized();
}

// `b` or `-b` (the same rotation), whichever lies on the shorter arc from `a`.
Quaternion QuaternionNearSide(Quaternion a, Quaternion b) {
  return Quaternion::Dot(a, b) < 0.0f ? Quaternion(-b.x, -b.y, -b.z, -b.w) : b;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
  return QuaternionAboutUnitAxis(Vector3::Up(), y * Mathf::Deg2Rad) *
         QuaternionAboutUnitAxis(Vector3::Right(), x * Mathf::Deg2Rad) *
         QuaternionAboutUnitAxis(Vector3::Forward(), z * Mathf::Deg2Rad);
}

Quaternion Quaternion::Euler(Vector3 angles) {
  return Euler(angles.x, angles.y, angles.z);
}

Vector3 Quaternion::EulerAngles() const {
  // The rotation matrix R = Ry Rx Rz, read through its columns (the rotated axes):
  //   row 0: cy cz + sy sx sz   -cy sz + sy sx cz   sy cx
  //   row 1: cx sz              cx cz               -sx
  //   row 2: -sy cz + cy sx sz  sy sz + cy sx cz    cy cx
  const Quaternion q = Normalized();
  const Vector3 column0 = q * Vector3::Right();
  const Vector3 column1 = q * Vector3::Up();
  const float m12 = (q * Vector3::Forward()).y;
  const float cosX = std::sqrt(column0.y * column0.y + column1.y * column1.y);
  float xRadians = std::atan2(-m12, cosX);
  float zRadians = 0.0f;
  if (cosX < 1e-5f) {
    // Looking straight up or down: z and y turn about the same axis, so all of the turn goes into y.
    xRadians = m12 < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
  } else {
    zRadians = std::atan2(column0.y, column1.y);
  }
  // y from R Rz^-1 = Ry Rx, whose column 0 is (cy, 0, -sy): well conditioned even where z is not.
  const float sinZ = std::sin(zRadians);
  const float cosZ = std::cos(zRadians);
  const float yRadians = std::atan2(column1.z * sinZ - column0.z * cosZ, column0.x * cosZ - column1.x * sinZ);
  return {QuaternionWrapDegrees(xRadians), QuaternionWrapDegrees(yRadians), QuaternionWrapDegrees(zRadians)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unitAxis = axis.Normalized();
  if (unitAxis.SqrMagnitude() == 0.0f) {
    return Identity();
  }
  return QuaternionAboutUnitAxis(unitAxis, degrees * Mathf::Deg2Rad);
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  const Quaternion q = Normalized();
  const float sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
  // atan2 rather than acos(w): keeps its digits for small angles.
  degrees = 2.0f * std::atan2(sinHalf, q.w) * Mathf::Rad2Deg;
  axis = sinHalf > 1e-7f ? Vector3(q.x, q.y, q.z) / sinHalf : Vector3::Right();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 zAxis = forward.Normalized();
  if (zAxis.SqrMagnitude() == 0.0f) {
    return Identity();
  }
  const Vector3 side = Vector3::Cross(up, zAxis);
  const float sideLength = side.Magnitude();
  if (sideLength <= 1e-6f * up.Magnitude()) {
    // No plane holds both `up` and `forward`, so there is no roll to honour: take the shortest turn.
    return FromToRotation(Vector3::Forward(), zAxis);
  }
  const Vector3 xAxis = side / sideLength;
  return QuaternionFromAxes(xAxis, Vector3::Cross(zAxis, xAxis), zAxis);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  const Vector3 a = from.Normalized();
  const Vector3 b = to.Normalized();
  if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) {
    return Identity();
  }
  // The angle from atan2 of the cross product's length and the dot product keeps its digits at both ends,
  // where a + b or 1 + a . b would cancel away a small angle to the opposite direction.
  const Vector3 cross = Vector3::Cross(a, b);
  const float sinAngle = cross.Magnitude();
  const float cosAngle = Vector3::Dot(a, b);
  if (sinAngle <= 1e-12f) {
    if (cosAngle > 0.0f) {
      return Identity();
    }
    // Exactly opposite: every perpendicular axis gives a smallest turn.
    const Vector3 axis = Vector3::AnyPerpendicular(a);
    return {axis.x, axis.y, axis.z, 0.0f};
  }
  return QuaternionAboutUnitAxis(cross / sinAngle, std::atan2(sinAngle, cosAngle));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  const Quaternion end = QuaternionNearSide(a, b);
  const float cosTheta = Dot(a, end);
  if (cosTheta > 0.9995f) {
    // Nearly the same rotation: sin(theta) is too small to divide by, and the straight line is as good.
    return QuaternionBlend(a, 1.0f - t, end, t);
  }
  const float theta = std::acos(Mathf::Min(cosTheta, 1.0f));
  const float sinTheta = std::sin(theta);
  return QuaternionBlend(a, std::sin((1.0f - t) * theta) / sinTheta, end, std::sin(t * theta) / sinTheta);
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
  return QuaternionBlend(a, 1.0f - t, QuaternionNearSide(a, b), t);
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  const float angle = Angle(from, to);
  // The angle left after this step; a negative step widens it, up to the half turn that is farthest away.
  const float remaining = Mathf::Clamp(angle - maxDegrees, 0.0f, 180.0f);
  if (angle == 0.0f || remaining == 0.0f) {
    return to;
  }
  return SlerpUnclamped(from, to, 1.0f - remaining / angle);
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The turn from a to b is conj(a) * b, whose vector part has length |a||b| sin(angle / 2) and whose w is
  // |a||b| cos(angle / 2); atan2 ignores the common scale.
  const Quaternion relative = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
  const float sinHalf =
      std::sqrt(relative.x * relative.x + relative.y * relative.y + relative.z * relative.z);
  return 2.0f * std::atan2(sinHalf, std::fabs(relative.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length < 1e-6f) {
    return Identity();
  }
  return {x / length, y / length, z / length, w / length};
}

std::string Quaternion::ToString() const {
  return MathFormat::Tuple({x, y, z, w}, 5);
}

}  // namespace engine
