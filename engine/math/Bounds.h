#pragma once

#include <string>

#include "engine/math/Vector3.h"

namespace engine {

/// An axis-aligned box in world space from its centre and its extents (half its size on each axis), in
/// metres. Extents are expected to be >= 0. Default-constructed it is the point box at the origin.
struct Bounds {
  /// The middle of the box.
  Vector3 center;
  /// Half the size on each axis, >= 0.
  Vector3 extents;

  /// The point box at the origin.
  constexpr Bounds() = default;
  /// The box around `center` with the full `size` (extents are half of it).
  constexpr Bounds(Vector3 centre, Vector3 size) : center(centre), extents(size * 0.5f) {}

  /// The full size, 2 * extents.
  constexpr Vector3 Size() const { return extents * 2.0f; }
  /// The minimum corner, center - extents.
  constexpr Vector3 Min() const { return center - extents; }
  /// The maximum corner, center + extents.
  constexpr Vector3 Max() const { return center + extents; }
  /// Makes the box span [min, max] (min <= max on every axis).
  constexpr void SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
  }

  /// Grows the box just enough to contain `point`.
  void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point)); }
  /// Grows the box just enough to contain `other`.
  void Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(Min(), other.Min()), Vector3::Max(Max(), other.Max()));
  }
  /// Grows the size by `amount` on every axis (extents by half of it); a negative amount shrinks it.
  void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
  /// Grows the size by `amount` per axis (extents by half of it).
  void Expand(Vector3 amount) { extents += amount * 0.5f; }

  /// True when `point` is inside or on the surface.
  constexpr bool Contains(Vector3 point) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y && point.z >= min.z &&
           point.z <= max.z;
  }
  /// True when the boxes share any point, touching faces included.
  constexpr bool Intersects(const Bounds& other) const {
    const Vector3 min = Min();
    const Vector3 max = Max();
    const Vector3 otherMin = other.Min();
    const Vector3 otherMax = other.Max();
    return min.x <= otherMax.x && max.x >= otherMin.x && min.y <= otherMax.y && max.y >= otherMin.y &&
           min.z <= otherMax.z && max.z >= otherMin.z;
  }
  /// The point of the box nearest to `point`: `point` itself when inside.
  constexpr Vector3 ClosestPoint(Vector3 point) const {
    return Vector3::Min(Vector3::Max(point, Min()), Max());
  }
  /// Squared distance from `point` to the box; 0 inside.
  constexpr float SqrDistance(Vector3 point) const { return (point - ClosestPoint(point)).SqrMagnitude(); }
  /// Casts the ray from `origin` along `direction` (any length; normalised here). On a hit returns true
  /// and sets `distance` to the metres travelled to the entry point, 0 when `origin` is inside. A box behind
  /// the origin or beside the ray is missed; a zero direction hits only from inside. `distance` is left
  /// alone on a miss.
  bool IntersectRay(Vector3 origin, Vector3 direction, float& distance) const;
  /// "Center: (x, y, z), Extents: (x, y, z)" with two decimals.
  std::string ToString() const;

  /// Approximate, as Vector3 comparison of the centres and of the extents.
  friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
  }
  /// Not operator==.
  friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace engine
