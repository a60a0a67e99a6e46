#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {

/// A rotation as a unit quaternion (x, y, z imaginary, w real) in the engine's left-handed space: a positive
/// angle turns clockwise when looking along the axis. Composition `a * b` applies `b` first, then `a`.
/// Default-constructed it is (0, 0, 0, 0), which is not a rotation: start from Identity().
struct Quaternion {
  /// Imaginary i part: sin(angle / 2) times the axis's x.
  float x = 0.0f;
  /// Imaginary j part: sin(angle / 2) times the axis's y.
  float y = 0.0f;
  /// Imaginary k part: sin(angle / 2) times the axis's z.
  float z = 0.0f;
  /// Real part: cos(angle / 2).
  float w = 0.0f;

  /// (0, 0, 0, 0): not a rotation; use Identity().
  constexpr Quaternion() = default;
  /// The components as given; not normalised.
  constexpr Quaternion(float qx, float qy, float qz, float qw) : x(qx), y(qy), z(qz), w(qw) {}

  /// No rotation: (0, 0, 0, 1).
  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  /// The rotation by Euler angles in degrees: z about Forward first, then x about Right, then y about Up
  /// (Ry * Rx * Rz on column vectors). Euler(90, 0, 0) turns Forward to Down, Euler(0, 90, 0) turns Forward
  /// to Right, Euler(0, 0, 90) turns Right to Up.
  static Quaternion Euler(float x, float y, float z);
  /// Euler(angles.x, angles.y, angles.z).
  static Quaternion Euler(Vector3 angles);
  /// Euler angles in degrees that Euler() turns back into this rotation, each in [0, 360), with x in [0, 90]
  /// or [270, 360) (that is -90 to 90). Looking straight up or down (x = 270 or 90) y and z turn about the
  /// same axis: the whole turn is reported in y and z is 0. Works on the normalised quaternion; a zero
  /// quaternion gives (0, 0, 0).
  Vector3 EulerAngles() const;

  /// The rotation by `degrees` about `axis` (any length; clockwise looking along it). A zero axis gives
  /// Identity().
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  /// This rotation as an angle in degrees in [0, 360] about a unit axis; the identity gives 0 about Right.
  void ToAngleAxis(float& degrees, Vector3& axis) const;

  /// The rotation whose z axis points along `forward` and whose y axis is as close to `up` as possible
  /// (`forward` and `up` need not be unit). A zero `forward` gives Identity(). When `up` is zero or parallel
  /// to `forward`, the result is FromToRotation(Forward, forward), still turning Forward onto `forward`.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  /// The smallest rotation that turns the direction of `from` onto the direction of `to`. Opposite
  /// directions give a half turn about Vector3::AnyPerpendicular(from); a zero vector gives Identity().
  static Quaternion FromToRotation(Vector3 from, Vector3 to);

  /// Spherical interpolation with `t` clamped to [0, 1], along the shorter arc, at a steady angular rate;
  /// the result is normalised. Inputs are expected to be unit quaternions.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  /// Slerp for any `t`: outside [0, 1] it keeps turning along the same great circle.
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  /// Component-wise interpolation with `t` clamped to [0, 1], along the shorter arc, normalised: cheaper than
  /// Slerp, but not at a steady rate.
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  /// Lerp for any `t`.
  static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
  /// `from` turned towards `to` by at most `maxDegrees`; returns `to` itself once within reach. A negative
  /// step turns away from `to`, stopping at the rotation 180 degrees from it.
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  /// The opposite rotation: the conjugate divided by the squared length (for unit input just the
  /// conjugate). A zero quaternion stays zero.
  static constexpr Quaternion Inverse(Quaternion q) {
    const float sqrLength = Dot(q, q);
    const float scale = sqrLength > 0.0f ? 1.0f / sqrLength : 0.0f;
    return {-q.x * scale, -q.y * scale, -q.z * scale, q.w * scale};
  }
  /// Four-component dot product: near 1 or -1 for nearly the same rotation.
  static constexpr float Dot(Quaternion a, Quaternion b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  /// The angle in degrees, in [0, 180], of the turn from `a` to `b`. Accurate for small angles; works on
  /// non-unit input.
  static float Angle(Quaternion a, Quaternion b);

  /// This quaternion scaled to length 1; Identity() when its length is below 1e-6.
  Quaternion Normalized() const;
  /// Makes this quaternion Normalized().
  void Normalize() { *this = Normalized(); }
  /// "(x, y, z, w)" with five decimals.
  std::string ToString() const;

  /// Composition: the rotation `b` followed by `a`.
  friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
  }
  /// `v` rotated by `q` (expected unit).
  friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
    // v + 2w(u x v) + 2u x (u x v), with u the vector part, in two cross products.
    const Vector3 u(q.x, q.y, q.z);
    const Vector3 twiceCross = Vector3::Cross(u, v) * 2.0f;
    return v + twiceCross * q.w + Vector3::Cross(u, twiceCross);
  }
  /// Approximate: true when Dot(a, b) > 1 - 1e-6. Note that q and -q are the same rotation yet compare
  /// unequal; compare rotations with Angle() when the sign may differ.
  friend constexpr bool operator==(Quaternion a, Quaternion b) { return Dot(a, b) > 1.0f - 1e-6f; }
  /// Not operator==.
  friend constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
};

}  // namespace engine
