#pragma once

#include <span>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace helperkit {

/// Small vector, angle and rectangle maths (HelperFunctionsGeometry.cpp). Any thread; the random
/// vector draws from the global random source, which is main-thread only.
class HelperFunctionsGeometry {
 public:
  HelperFunctionsGeometry() = delete;

  /// t * b + (1 - t) * a, `t` not clamped.
  static double LerpDouble(double a, double b, float t);
  /// `value` mapped from [from1, to1] onto [from2, to2], not clamped.
  static float Remap(float value, float from1, float to1, float from2, float to2);
  /// `min` when val < min, `max` when val > max, else `val`.
  template <typename T>
  static T Clamp(T val, T min, T max) {
    if (val < min) {
      return min;
    }
    if (val > max) {
      return max;
    }
    return val;
  }
  /// |a - b| < epsilon.
  static bool CompareFloat(float a, float b, float epsilon);
  /// Squared distance of a and b < epsilon squared.
  static bool CompareVector2(engine::Vector2 a, engine::Vector2 b, float epsilon);
  static bool CompareVector3(engine::Vector3 a, engine::Vector3 b, float epsilon);
  /// Every channel differs by less than `epsilon` (alpha skipped when `ignoreAlpha`).
  static bool CompareColors(engine::Color a, engine::Color b, bool ignoreAlpha, float epsilon);
  /// Makes `v` unit length, only when its squared length exceeds epsilon squared; otherwise
  /// leaves it as it is.
  static void NormalizeSafe(engine::Vector3& v, float epsilon);
  static void NormalizeSafe(engine::Vector2& v, float epsilon);
  /// (v.x, v.z).
  static engine::Vector2 ToXZ2D(engine::Vector3 v) { return {v.x, v.z}; }
  /// (v.x, 0, v.y).
  static engine::Vector3 ToXZ3D(engine::Vector2 v) { return {v.x, 0.0f, v.y}; }
  /// (v.x, v.y, 0).
  static engine::Vector3 ToVector3(engine::Vector2 v) { return {v.x, v.y, 0.0f}; }
  /// (1, 0) turned by `angleDeg` degrees counter-clockwise: (cos, sin).
  static engine::Vector2 GetVector2ByAngle(float angleDeg);
  /// The direction of `vec` in degrees, atan2(y, x) * 57.29578, in [-180, 180].
  static float GetAngleByVector2(engine::Vector2 vec);
  /// Limits an angle in degrees to [from, to] across 0: a negative angle first gets 360 added;
  /// then above 180 the result is max(angle, from + 360), else min(angle, to).
  static float ClampAngle(float angle, float from, float to);
  /// `point` turned by `rotation` about `pivot`.
  static engine::Vector3 RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                engine::Quaternion rotation);
  /// Each component rounded to the nearest whole number, halves to even.
  static engine::Vector3 SnapPositionToGrid(engine::Vector3 pos);
  /// A vector at an angle uniform in [minAngle, maxAngle] degrees with a length uniform in
  /// [radiusMin, radiusMax] (both ranges with their ends), from the global random source
  /// (angle drawn first). Main thread only.
  static engine::Vector2 GetRandomVector(float radiusMin, float radiusMax, float minAngle, float maxAngle);
  /// Whether segment p1-p2 meets segment p3-p4, end points included. Parallel (and degenerate)
  /// segments never meet.
  static bool CheckLineSegmentIntersection(engine::Vector2 p1, engine::Vector2 p2, engine::Vector2 p3,
                                           engine::Vector2 p4);
  /// Whether segment A-B crosses or touches the outline of the circle: a segment wholly inside
  /// the circle gives false. A segment of zero length meets it only when it lies on the outline.
  static bool CheckLineCircleIntersection(engine::Vector2 linePointA, engine::Vector2 linePointB,
                                          engine::Vector2 circlePos, float circleRadius);
  /// The matrix that moves a point along direction `v` until it lies on the horizontal plane at
  /// height `y`. `v.y` must not be 0 (a horizontal direction never reaches the plane; the
  /// matrix then holds infinities).
  static engine::Matrix4x4 CreateMatrixToMovePointOntoXZPlane(engine::Vector3 v, float y);
  /// Whether the rectangles overlap or touch.
  static bool Contains(const engine::Rect& one, const engine::Rect& two);
  /// Writes the 8 corners of `bounds` into `positions`: (min, min, min), (min, min, max),
  /// (min, max, min), (min, max, max), (max, min, min), (max, min, max), (max, max, min),
  /// (max, max, max).
  static void GetCornersInWorldSpace(const engine::Bounds& bounds, std::span<engine::Vector3, 8> positions);
  /// Whether every corner lies inside `bounds` (surface included); true for no corners.
  static bool IsObjectFullyInBounds(const engine::Bounds& bounds, std::span<const engine::Vector3> corners);
};

}  // namespace helperkit
