#pragma once

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/VectorMath.h"

namespace engine {

/// A 3D vector of floats in the engine's left-handed space: x right, y up, z forward, in metres for
/// positions. Default-constructed it is (0, 0, 0).
struct Vector3 {
  /// Right component.
  float x = 0.0f;
  /// Up component.
  float y = 0.0f;
  /// Forward component.
  float z = 0.0f;

  /// The zero vector.
  constexpr Vector3() = default;
  /// The components as given.
  constexpr Vector3(float vx, float vy, float vz) : x(vx), y(vy), z(vz) {}
  /// (x, y, 0).
  constexpr Vector3(float vx, float vy) : x(vx), y(vy), z(0.0f) {}
  /// (v.x, v.y, vz).
  explicit constexpr Vector3(Vector2 v, float vz = 0.0f) : x(v.x), y(v.y), z(vz) {}
  /// (x, y), dropping z.
  explicit constexpr operator Vector2() const { return {x, y}; }

  /// (0, 0, 0).
  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
  /// (1, 1, 1).
  static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
  /// (0, 1, 0).
  static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
  /// (0, -1, 0).
  static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
  /// (-1, 0, 0).
  static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
  /// (1, 0, 0).
  static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
  /// (0, 0, 1).
  static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
  /// (0, 0, -1).
  static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

  /// Component by index: 0 is x, 1 is y, 2 is z. Any other index is a programming error and reads z.
  constexpr float operator[](int index) const { return index == 0 ? x : (index == 1 ? y : z); }
  /// Component by index, writable; other indices as the const overload.
  constexpr float& operator[](int index) { return index == 0 ? x : (index == 1 ? y : z); }

  /// Length.
  float Magnitude() const { return VectorMath::Magnitude(*this); }
  /// Squared length (cheaper than Magnitude for comparisons).
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
  /// This vector with length 1, or zero when its length is 1e-5 or less.
  Vector3 Normalized() const { return VectorMath::Normalized(*this); }
  /// Makes this vector Normalized().
  void Normalize() { *this = Normalized(); }
  /// "(x, y, z)" with two decimals: "(1.00, 2.50, -3.00)".
  std::string ToString() const;

  /// Dot product.
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  /// Cross product. In this left-handed space Cross(Right, Up) == Forward.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  /// Distance between two points.
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
  /// a + (b - a) * t with `t` clamped to [0, 1].
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  /// a + (b - a) * t for any `t`.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  /// `current` moved straight towards `target` by at most `maxDistanceDelta` metres, never past it; a
  /// negative delta moves away.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return VectorMath::MoveTowards(current, target, maxDistanceDelta);
  }
  /// `v` shortened to `maxLength` (>= 0) when longer.
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    return VectorMath::ClampMagnitude(v, maxLength);
  }
  /// Component-wise product.
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  /// Component-wise minimum.
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  /// Component-wise maximum.
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }
  /// Unsigned angle between the vectors in degrees, in [0, 180]; 0 when either is (nearly) zero.
  static float Angle(Vector3 from, Vector3 to) { return VectorMath::AngleRadians(from, to) * Mathf::Rad2Deg; }
  /// Angle(from, to) in degrees, negative when Cross(from, to) points against `axis` (a turn about `axis`
  /// that is clockwise when looking along it is positive). When the cross product is zero the result is
  /// positive.
  static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
  }
  /// The part of `v` along `onNormal` (any length); zero when `onNormal` is zero.
  static Vector3 Project(Vector3 v, Vector3 onNormal) { return VectorMath::Project(v, onNormal); }
  /// The part of `v` in the plane through the origin with normal `planeNormal` (any length); `v` itself when
  /// the normal is zero.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
  /// `direction` mirrored off a plane with unit normal `normal`.
  static constexpr Vector3 Reflect(Vector3 direction, Vector3 normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
  }
  /// A unit vector perpendicular to `v` (crossing `v` with the axis it is least aligned with); Up when `v`
  /// is (nearly) zero.
  static Vector3 AnyPerpendicular(Vector3 v);

  /// Spherical interpolation with `t` clamped to [0, 1]: the direction turns at a steady rate from `a`'s to
  /// `b`'s in their common plane while the length moves linearly between theirs. Opposite directions turn
  /// through an arbitrary perpendicular plane; when either vector is (nearly) zero it is LerpUnclamped.
  static Vector3 Slerp(Vector3 a, Vector3 b, float t);
  /// Slerp for any `t`: outside [0, 1] the direction keeps turning and the length extrapolates.
  static Vector3 SlerpUnclamped(Vector3 a, Vector3 b, float t);
  /// Turns the direction of `current` towards `target`'s by at most `maxRadiansDelta` radians and moves its
  /// length towards `target`'s by at most `maxMagnitudeDelta`. A negative angle step turns away, stopping at
  /// the opposite direction; a negative length step moves the length away, stopping at zero. When either
  /// vector is (nearly) zero it is MoveTowards(current, target, maxMagnitudeDelta).
  static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxRadiansDelta,
                               float maxMagnitudeDelta);
  /// Critically damped spring towards `target`, exactly as Mathf::SmoothDamp with the change limited by
  /// length: `velocity` (units per second) is read and updated, `smoothTime` and `deltaTime` are seconds,
  /// `maxSpeed` limits the speed (Infinity for none). Never passes `target`; a `deltaTime` of 0 changes
  /// nothing.
  static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  /// Component-wise sum.
  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  /// Component-wise difference.
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  /// Every component negated.
  friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
  /// Every component times `s`.
  friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
  /// Every component times `s`.
  friend constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
  /// Division by zero gives infinities or NaN, as float division does.
  friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
  /// Adds `o` in place.
  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  /// Subtracts `o` in place.
  constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  /// Scales in place by `s`.
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  /// Divides in place by `s` (zero gives infinities or NaN).
  constexpr Vector3& operator/=(float s) { return *this = *this / s; }
  /// Approximate: true when the squared distance between the vectors is below 1e-10.
  friend constexpr bool operator==(Vector3 a, Vector3 b) { return (a - b).SqrMagnitude() < 1e-10f; }
  /// Not operator==.
  friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
};

}  // namespace engine
