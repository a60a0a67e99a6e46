#pragma once

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/VectorMath.h"

namespace engine {

/// A 2D vector of floats: points and directions in a plane, screen positions (pixels, origin at the
/// bottom-left, y up), texture coordinates. Default-constructed it is (0, 0). Convert to and from Vector3
/// with Vector3's explicit constructor and conversion.
struct Vector2 {
  /// Horizontal component, positive to the right.
  float x = 0.0f;
  /// Vertical component, positive upwards.
  float y = 0.0f;

  /// The zero vector.
  constexpr Vector2() = default;
  /// The components as given.
  constexpr Vector2(float vx, float vy) : x(vx), y(vy) {}

  /// (0, 0).
  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  /// (1, 1).
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
  /// (0, 1).
  static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
  /// (0, -1).
  static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
  /// (-1, 0).
  static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
  /// (1, 0).
  static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

  /// Component by index: 0 is x, 1 is y. Any other index is a programming error and reads y.
  constexpr float operator[](int index) const { return index == 0 ? x : y; }
  /// Component by index, writable; other indices as the const overload.
  constexpr float& operator[](int index) { return index == 0 ? x : y; }

  /// Length.
  float Magnitude() const { return VectorMath::Magnitude(*this); }
  /// Squared length (cheaper than Magnitude for comparisons).
  constexpr float SqrMagnitude() const { return x * x + y * y; }
  /// This vector with length 1, or zero when its length is 1e-5 or less.
  Vector2 Normalized() const { return VectorMath::Normalized(*this); }
  /// Makes this vector Normalized().
  void Normalize() { *this = Normalized(); }
  /// "(x, y)" with two decimals: "(1.00, -2.50)".
  std::string ToString() const;

  /// Dot product.
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  /// Distance between two points.
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
  /// a + (b - a) * t with `t` clamped to [0, 1].
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  /// a + (b - a) * t for any `t`.
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  /// `current` moved straight towards `target` by at most `maxDistanceDelta`, never past it; a negative
  /// delta moves away.
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return VectorMath::MoveTowards(current, target, maxDistanceDelta);
  }
  /// `v` shortened to `maxLength` (>= 0) when longer.
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    return VectorMath::ClampMagnitude(v, maxLength);
  }
  /// Component-wise product.
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  /// Component-wise minimum.
  static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
  /// Component-wise maximum.
  static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
  /// Unsigned angle between the vectors in degrees, in [0, 180]; 0 when either is (nearly) zero.
  static float Angle(Vector2 from, Vector2 to) { return VectorMath::AngleRadians(from, to) * Mathf::Rad2Deg; }
  /// Angle in degrees in [-180, 180]: positive when `to` is counter-clockwise from `from` (x right, y up),
  /// negative when clockwise; exactly opposite vectors give +180.
  static float SignedAngle(Vector2 from, Vector2 to) {
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
  }
  /// The part of `v` along `onNormal`; zero when `onNormal` is zero.
  static Vector2 Project(Vector2 v, Vector2 onNormal) { return VectorMath::Project(v, onNormal); }
  /// `direction` mirrored off a line with unit normal `normal`.
  static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
    return direction - normal * (2.0f * Dot(normal, direction));
  }
  /// `v` turned 90 degrees counter-clockwise: (-y, x).
  static constexpr Vector2 Perpendicular(Vector2 v) { return {-v.y, v.x}; }
  /// Critically damped spring towards `target`, exactly as Mathf::SmoothDamp with the change limited by
  /// length: `velocity` (units per second) is read and updated, `smoothTime` and `deltaTime` are seconds,
  /// `maxSpeed` limits the speed (Infinity for none). Never passes `target`; a `deltaTime` of 0 changes
  /// nothing.
  static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& velocity, float smoothTime,
                            float maxSpeed, float deltaTime);

  /// Component-wise sum.
  friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
  /// Component-wise difference.
  friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
  /// Every component negated.
  friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
  /// Every component times `s`.
  friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
  /// Every component times `s`.
  friend constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
  /// Division by zero gives infinities or NaN, as float division does.
  friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
  /// Adds `o` in place.
  constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
  /// Subtracts `o` in place.
  constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
  /// Scales in place by `s`.
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  /// Divides in place by `s` (zero gives infinities or NaN).
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }
  /// Approximate: true when the squared distance between the vectors is below 1e-10.
  friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-10f; }
  /// Not operator==.
  friend constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
};

}  // namespace engine
