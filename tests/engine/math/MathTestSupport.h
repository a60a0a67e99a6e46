/*
 * Gives the math tests readable failure output and comparisons that tolerate rounding. The Near
 * overloads pass their component count to one shared template, and failures print both values
 * through the PrintTo functions. Rotations get their own check, because two different quaternions
 * can stand for the same one.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/MathFormat.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// Failure messages with enough digits to see a rounding difference.
inline void PrintTo(const Vector2& v, std::ostream* os) {
  *os << MathFormat::Tuple({v.x, v.y}, 6);
}
// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads have to live in the
// namespace of the types they print.
inline void PrintTo(const Vector3& v, std::ostream* os) {
  *os << MathFormat::Tuple({v.x, v.y, v.z}, 6);
}
inline void PrintTo(const Vector4& v, std::ostream* os) {
  *os << MathFormat::Tuple({v.x, v.y, v.z, v.w}, 6);
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << MathFormat::Tuple({q.x, q.y, q.z, q.w}, 6);
}
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << MathFormat::Tuple({c.r, c.g, c.b, c.a}, 6);
}

}  // namespace engine

namespace pf_math_test {

// Component-wise comparison within an absolute tolerance, reporting both values on failure.
template <class V>
::testing::AssertionResult ComponentsNear(const V& actual, const V& expected, int count, float tolerance) {
  // The caller supplies count, which must not exceed the number of components operator[] can
  // reach.
  for (int i = 0; i < count; ++i) {
    // Written as a negated <= so that NaN fails; a plain > would be false for NaN and let it pass.
    if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
      return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within "
                                           << tolerance << " of " << ::testing::PrintToString(expected);
    }
  }
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult Near(engine::Vector2 actual, engine::Vector2 expected,
                                       float tolerance = 1e-5f) {
  return ComponentsNear(actual, expected, 2, tolerance);
}
inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected,
                                       float tolerance = 1e-5f) {
  return ComponentsNear(actual, expected, 3, tolerance);
}
inline ::testing::AssertionResult Near(engine::Vector4 actual, engine::Vector4 expected,
                                       float tolerance = 1e-5f) {
  return ComponentsNear(actual, expected, 4, tolerance);
}

// Two quaternions are the same rotation when they agree up to sign; checked without Quaternion::Angle so
// that the code under test does not judge itself.
inline ::testing::AssertionResult SameRotation(engine::Quaternion actual, engine::Quaternion expected,
                                               float tolerance = 1e-5f) {
  // The absolute dot product over both lengths is the cosine of half the angle between the
  // rotations. The default tolerance of 1e-5 thus accepts about half a degree. A zero quaternion
  // never matches, which also avoids dividing by zero.
  const float dot = engine::Quaternion::Dot(actual, expected);
  const float lengths =
      std::sqrt(engine::Quaternion::Dot(actual, actual) * engine::Quaternion::Dot(expected, expected));
  if (lengths > 0.0f && std::fabs(dot) / lengths >= 1.0f - tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << ::testing::PrintToString(actual) << " is not the rotation " << ::testing::PrintToString(expected);
}

// SameRotation divides lengths out, so a test that needs a unit quaternion has to check the length
// separately with this.
inline float QuaternionLength(engine::Quaternion q) {
  return std::sqrt(engine::Quaternion::Dot(q, q));
}

}  // namespace pf_math_test
