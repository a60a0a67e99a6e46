/*
 * Stateless maths on floats, vectors, colours, rectangles and boxes, with results returned by
 * value or written through the caller's reference or span. The tolerance tests are strict, so a
 * difference equal to epsilon counts as unequal. GetVector2ByAngle turns degrees into a direction,
 * GetAngleByVector2 turns it back, and GetRandomVector builds on the former.
 * GetCornersInWorldSpace yields the kind of corner list that IsObjectFullyInBounds tests. Only
 * GetRandomVector touches shared state, since its draws advance the global random source.
 */
#include "helper_kit/HelperFunctionsGeometry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace helperkit {

// Weighting both ends, rather than adding t * (b - a) to a, gives exactly a at t = 0 and exactly b
// at t = 1 for finite inputs.
double HelperFunctionsGeometry::LerpDouble(double a, double b, float t) {
  const double td = static_cast<double>(t);
  return td * b + (1.0 - td) * a;
}

// Remap(5, 0, 10, 100, 200) is 0.5 * 100 + 100 = 150. from1 and to1 must differ, as their
// difference is the divisor; either range may run downwards.
float HelperFunctionsGeometry::Remap(float value, float from1, float to1, float from2, float to2) {
  return (value - from1) / (to1 - from1) * (to2 - from2) + from2;
}

// With epsilon 0 even equal values fail the strict test, and a NaN on either side gives false.
bool HelperFunctionsGeometry::CompareFloat(float a, float b, float epsilon) {
  return std::fabs(a - b) < epsilon;
}

bool HelperFunctionsGeometry::CompareVector2(engine::Vector2 a, engine::Vector2 b, float epsilon) {
  // Comparing squares avoids a square root; epsilon is squared to match, so callers pass a plain
  // distance.
  return (a - b).SqrMagnitude() < epsilon * epsilon;
}

bool HelperFunctionsGeometry::CompareVector3(engine::Vector3 a, engine::Vector3 b, float epsilon) {
  return (a - b).SqrMagnitude() < epsilon * epsilon;
}

bool HelperFunctionsGeometry::CompareColors(engine::Color a, engine::Color b, bool ignoreAlpha,
                                            float epsilon) {
  return CompareFloat(a.r, b.r, epsilon) && CompareFloat(a.g, b.g, epsilon) &&
         CompareFloat(a.b, b.b, epsilon) && (ignoreAlpha || CompareFloat(a.a, b.a, epsilon));
}

void HelperFunctionsGeometry::NormalizeSafe(engine::Vector3& v, float epsilon) {
  const float sqrLength = v.SqrMagnitude();
  // The strict test keeps a zero vector away from the division even when epsilon is 0.
  if (sqrLength > epsilon * epsilon) {
    // Divided here rather than through Normalized(), which gives zero below its own 1e-5
    // threshold and would ignore a smaller epsilon.
    v = v / std::sqrt(sqrLength);
  }
}

void HelperFunctionsGeometry::NormalizeSafe(engine::Vector2& v, float epsilon) {
  const float sqrLength = v.SqrMagnitude();
  if (sqrLength > epsilon * epsilon) {
    v = v / std::sqrt(sqrLength);
  }
}

engine::Vector2 HelperFunctionsGeometry::GetVector2ByAngle(float angleDeg) {
  const float radians = angleDeg * engine::Mathf::Deg2Rad;
  return {std::cos(radians), std::sin(radians)};
}

// Inverse of GetVector2ByAngle up to whole turns: 270 degrees becomes (0, -1), which reads back as
// about -90.
float HelperFunctionsGeometry::GetAngleByVector2(engine::Vector2 vec) {
  return std::atan2(vec.y, vec.x) * 57.29578f;
}

// With from = -30 and to = 45, an angle of -50 becomes 310 and is raised to 330, which is -30 plus
// a turn, while 100 is cut to 45. Results on the negative side therefore stay in their 0 to 360
// form. Only one turn is added, so the angle should not lie below -360.
float HelperFunctionsGeometry::ClampAngle(float angle, float from, float to) {
  if (angle < 0.0f) {
    angle += 360.0f;
  }
  if (angle > 180.0f) {
    return std::max(angle, from + 360.0f);
  }
  return std::min(angle, to);
}

engine::Vector3 HelperFunctionsGeometry::RotatePointAroundPivot(engine::Vector3 point, engine::Vector3 pivot,
                                                                engine::Quaternion rotation) {
  // Subtracting the pivot makes it the origin that the rotation turns about; adding it back
  // restores the place.
  return pivot + rotation * (point - pivot);
}

engine::Vector3 HelperFunctionsGeometry::SnapPositionToGrid(engine::Vector3 pos) {
  return {engine::Mathf::Round(pos.x), engine::Mathf::Round(pos.y), engine::Mathf::Round(pos.z)};
}

engine::Vector2 HelperFunctionsGeometry::GetRandomVector(float radiusMin, float radiusMax, float minAngle,
                                                         float maxAngle) {
  engine::Random& random = engine::Random::Global();
  // Separate statements fix the order of the two draws, which a seeded sequence depends on. Length
  // is uniform along the radius, not over the area, so points lie denser near the inner radius.
  const float angle = random.Range(minAngle, maxAngle);
  const float length = random.Range(radiusMin, radiusMax);
  return GetVector2ByAngle(angle) * length;
}

bool HelperFunctionsGeometry::CheckLineSegmentIntersection(engine::Vector2 p1, engine::Vector2 p2,
                                                           engine::Vector2 p3, engine::Vector2 p4) {
  // Cross product of the two directions. It is 0 for parallel segments, overlapping ones on the
  // same line included, and when either segment has no length.
  const float denominator = (p4.y - p3.y) * (p2.x - p1.x) - (p4.x - p3.x) * (p2.y - p1.y);
  if (denominator == 0.0f) {
    return false;
  }
  // ua and ub are the fractions along p1-p2 and p3-p4 where the infinite lines cross; both must be
  // in [0, 1]. For (0,0)-(2,2) and (0,2)-(2,0) the denominator is -8 and both come out as -4 / -8
  // = 0.5.
  const float ua = ((p4.x - p3.x) * (p1.y - p3.y) - (p4.y - p3.y) * (p1.x - p3.x)) / denominator;
  const float ub = ((p2.x - p1.x) * (p1.y - p3.y) - (p2.y - p1.y) * (p1.x - p3.x)) / denominator;
  return ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f;
}

bool HelperFunctionsGeometry::CheckLineCircleIntersection(engine::Vector2 linePointA,
                                                          engine::Vector2 linePointB,
                                                          engine::Vector2 circlePos, float circleRadius) {
  // Points A + t (B - A) at distance r from the centre: a t^2 + b t + c = 0.
  const engine::Vector2 d = linePointB - linePointA;
  const engine::Vector2 f = linePointA - circlePos;
  const float a = engine::Vector2::Dot(d, d);
  const float b = 2.0f * engine::Vector2::Dot(f, d);
  const float c = engine::Vector2::Dot(f, f) - circleRadius * circleRadius;
  if (a == 0.0f) {
    return c == 0.0f;  // no quadratic: the single point is on the outline or not
  }
  const float discriminant = b * b - 4.0f * a * c;
  // The infinite line misses the circle; leaving here also keeps a negative number out of the
  // square root.
  if (discriminant < 0.0f) {
    return false;
  }
  // From (-2,0) to (2,0) with a unit circle at the origin, a = 16, b = -16 and c = 3, so the root
  // is 8 and t is 0.25 and 0.75. A segment wholly inside has one t below 0 and the other above 1,
  // hence false.
  const float root = std::sqrt(discriminant);
  const float t1 = (-b - root) / (2.0f * a);
  const float t2 = (-b + root) / (2.0f * a);
  return (t1 >= 0.0f && t1 <= 1.0f) || (t2 >= 0.0f && t2 <= 1.0f);
}

engine::Matrix4x4 HelperFunctionsGeometry::CreateMatrixToMovePointOntoXZPlane(engine::Vector3 v, float y) {
  engine::Matrix4x4 matrix;
  matrix.SetRow(0, engine::Vector4(1.0f, -v.x / v.y, 0.0f, v.x * y / v.y));
  matrix.SetRow(1, engine::Vector4(0.0f, 0.0f, 0.0f, y));
  matrix.SetRow(2, engine::Vector4(0.0f, -v.z / v.y, 1.0f, v.z * y / v.y));
  matrix.SetRow(3, engine::Vector4(0.0f, 0.0f, 0.0f, 1.0f));
  return matrix;
}

// Symmetric overlap test, not containment: the intervals must meet on both axes. Sizes are
// expected to be non-negative, since x and y are taken as the low edges.
bool HelperFunctionsGeometry::Contains(const engine::Rect& one, const engine::Rect& two) {
  return two.x <= one.x + one.width && one.x <= two.x + two.width && two.y <= one.y + one.height &&
         one.y <= two.y + two.height;
}

void HelperFunctionsGeometry::GetCornersInWorldSpace(const engine::Bounds& bounds,
                                                     std::span<engine::Vector3, 8> positions) {
  const engine::Vector3 min = bounds.Min();
  const engine::Vector3 max = bounds.Max();
  // The index works as three bits, x = 4, y = 2, z = 1, where a set bit picks the maximum: 5 is
  // (max.x, min.y, max.z).
  positions[0] = {min.x, min.y, min.z};
  positions[1] = {min.x, min.y, max.z};
  positions[2] = {min.x, max.y, min.z};
  positions[3] = {min.x, max.y, max.z};
  positions[4] = {max.x, min.y, min.z};
  positions[5] = {max.x, min.y, max.z};
  positions[6] = {max.x, max.y, min.z};
  positions[7] = {max.x, max.y, max.z};
}

// Testing corners is enough for a box, because an axis-aligned bounds is convex and so holds
// everything between points it holds.
bool HelperFunctionsGeometry::IsObjectFullyInBounds(const engine::Bounds& bounds,
                                                    std::span<const engine::Vector3> corners) {
  for (const engine::Vector3& corner : corners) {
    if (!bounds.Contains(corner)) {
      return false;
    }
  }
  return true;
}

}  // namespace helperkit
