#pragma once

#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/VectorMath.h"

namespace engine {

/// A 4D vector of floats: homogeneous coordinates (w = 1 for points, 0 for directions), matrix rows and
/// columns, packed shader parameters. Default-constructed it is (0, 0, 0, 0).
struct Vector4 {
  /// First component.
  float x = 0.0f;
  /// Second component.
  float y = 0.0f;
  /// Third component.
  float z = 0.0f;
  /// Fourth component: 1 for points, 0 for directions.
  float w = 0.0f;

  /// The zero vector.
  constexpr Vector4() = default;
  /// The components as given.
  constexpr Vector4(float vx, float vy, float vz, float vw) : x(vx), y(vy), z(vz), w(vw) {}
  /// (x, y, z, 0).
  constexpr Vector4(float vx, float vy, float vz) : x(vx), y(vy), z(vz), w(0.0f) {}
  /// (v.x, v.y, v.z, vw): pass vw = 1 for a point, 0 for a direction.
  explicit constexpr Vector4(Vector3 v, float vw = 0.0f) : x(v.x), y(v.y), z(v.z), w(vw) {}
  /// (v.x, v.y, 0, 0).
  explicit constexpr Vector4(Vector2 v) : x(v.x), y(v.y), z(0.0f), w(0.0f) {}
  /// (x, y, z), dropping w (no perspective divide).
  explicit constexpr operator Vector3() const { return {x, y, z}; }
  /// (x, y), dropping z and w.
  explicit constexpr operator Vector2() const { return {x, y}; }

  /// (0, 0, 0, 0).
  static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  /// (1, 1, 1, 1).
  static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  /// Component by index: 0 to 3 are x, y, z, w. Any other index is a programming error and reads w.
  constexpr float operator[](int index) const {
    return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
  }
  /// Component by index, writable; other indices as the const overload.
  constexpr float& operator[](int index) { return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w)); }

  /// Length.
  float Magnitude() const { return VectorMath::Magnitude(*this); }
  /// Squared length.
  constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  /// This vector with length 1, or zero when its length is 1e-5 or less.
  Vector4 Normalized() const { return VectorMath::Normalized(*this); }
  /// Makes this vector Normalized().
  void Normalize() { *this = Normalized(); }
  /// "(x, y, z, w)" with two decimals.
  std::string ToString() const;

  /// Dot product.
  static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  /// Distance between two points.
  static float Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }
  /// a + (b - a) * t with `t` clamped to [0, 1].
  static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
  }
  /// a + (b - a) * t for any `t`.
  static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
  /// `current` moved straight towards `target` by at most `maxDistanceDelta`, never past it; a negative
  /// delta moves away.
  static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    return VectorMath::MoveTowards(current, target, maxDistanceDelta);
  }
  /// `v` shortened to `maxLength` (>= 0) when longer.
  static Vector4 ClampMagnitude(Vector4 v, float maxLength) {
    return VectorMath::ClampMagnitude(v, maxLength);
  }
  /// Component-wise product.
  static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
  }
  /// Component-wise minimum.
  static constexpr Vector4 Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
  }
  /// Component-wise maximum.
  static constexpr Vector4 Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
  }
  /// The part of `v` along `onNormal`; zero when `onNormal` is zero.
  static Vector4 Project(Vector4 v, Vector4 onNormal) { return VectorMath::Project(v, onNormal); }

  /// Component-wise sum.
  friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
  }
  /// Component-wise difference.
  friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
  }
  /// Every component negated.
  friend constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
  /// Every component times `s`.
  friend constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
  /// Every component times `s`.
  friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
  /// Division by zero gives infinities or NaN, as float division does.
  friend constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }
  /// Adds `o` in place.
  constexpr Vector4& operator+=(Vector4 o) { return *this = *this + o; }
  /// Subtracts `o` in place.
  constexpr Vector4& operator-=(Vector4 o) { return *this = *this - o; }
  /// Scales in place by `s`.
  constexpr Vector4& operator*=(float s) { return *this = *this * s; }
  /// Divides in place by `s` (zero gives infinities or NaN).
  constexpr Vector4& operator/=(float s) { return *this = *this / s; }
  /// Approximate: true when the squared distance between the vectors is below 1e-10.
  friend constexpr bool operator==(Vector4 a, Vector4 b) { return (a - b).SqrMagnitude() < 1e-10f; }
  /// Not operator==.
  friend constexpr bool operator!=(Vector4 a, Vector4 b) { return !(a == b); }
};

}  // namespace engine
