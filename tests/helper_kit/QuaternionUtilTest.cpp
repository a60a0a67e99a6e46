/*
 * Checks QuaternionUtil::SmoothDamp, which eases a rotation towards a target and keeps its
 * velocity in a quaternion that the caller passes in again at the next step. Single steps are
 * compared with the input or with a calculation by hand; a long run then checks the path and the
 * end.
 */
#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "helper_kit/QuaternionUtil.h"

namespace {

using engine::Quaternion;
using helperkit::QuaternionUtil;

float QuatUtilTestLength(Quaternion q) {
  return engine::Mathf::Sqrt(Quaternion::Dot(q, q));
}

TEST(QuaternionUtilTest, AZeroLengthFrameChangesNothing) {
  // The velocity starts non-zero, so any movement or damping in the empty step would show.
  const Quaternion rot = Quaternion::Euler(10, 20, 30);
  Quaternion deriv(0.1f, 0.2f, 0.3f, 0.4f);
  const Quaternion result = QuaternionUtil::SmoothDamp(rot, Quaternion::Euler(0, 90, 0), deriv, 0.3f, 0.0f);
  EXPECT_EQ(result.x, rot.x);
  EXPECT_EQ(result.w, rot.w);
  EXPECT_EQ(deriv.x, 0.1f);
  EXPECT_EQ(deriv.w, 0.4f);
}

TEST(QuaternionUtilTest, OneStepIsTheScalarSpringPerComponentNormalised) {
  const Quaternion rot = Quaternion::Euler(0, 10, 0);
  const Quaternion target = Quaternion::Euler(30, 60, 0);
  Quaternion deriv(0, 0, 0, 0);
  const Quaternion result = QuaternionUtil::SmoothDamp(rot, target, deriv, 0.3f, 0.02f);

  // Repeats the step by hand. The dot product of the two rotations is about 0.88, so they are
  // already on the same side and the target needs no change of sign first.
  float v[4] = {0, 0, 0, 0};
  const float r[4] = {rot.x, rot.y, rot.z, rot.w};
  const float t[4] = {target.x, target.y, target.z, target.w};
  float e[4];
  float lengthSq = 0.0f;
  for (int i = 0; i < 4; ++i) {
    // Each component is damped alone with its own velocity. The four results no longer have length
    // 1 together, hence the division below.
    e[i] = engine::Mathf::SmoothDamp(r[i], t[i], v[i], 0.3f, 1000.0f, 0.02f);
    lengthSq += e[i] * e[i];
  }
  const float length = engine::Mathf::Sqrt(lengthSq);
  EXPECT_NEAR(result.x, e[0] / length, 1e-6f);
  EXPECT_NEAR(result.y, e[1] / length, 1e-6f);
  EXPECT_NEAR(result.z, e[2] / length, 1e-6f);
  EXPECT_NEAR(result.w, e[3] / length, 1e-6f);
  // The velocity state keeps only its part tangent to the sphere at the result.
  EXPECT_NEAR(Quaternion::Dot(deriv, result), 0.0f, 1e-6f);
  // A velocity of zero would also pass the dot product check, so it has to be ruled out.
  EXPECT_GT(QuatUtilTestLength(deriv), 0.0f);
}

TEST(QuaternionUtilTest, TakesTheShorterArcAndSettlesOnTheTarget) {
  const Quaternion start = Quaternion::Euler(0, 0, 0);
  const Quaternion target = Quaternion::Euler(0, 120, 0);
  // A quaternion and its negative are the same rotation. The start's dot product with the target
  // is 0.5, with the negative -0.5; followed as it stands, the negative would lead the long way
  // round, 240 degrees instead of 120.
  const Quaternion negated(-target.x, -target.y, -target.z, -target.w);
  Quaternion a = start;
  Quaternion b = start;
  Quaternion da(0, 0, 0, 0);
  Quaternion db(0, 0, 0, 0);
  // 200 steps of 0.02 s make 4 s, twenty times the smoothing time, which leaves ample time to
  // settle.
  for (int i = 0; i < 200; ++i) {
    a = QuaternionUtil::SmoothDamp(a, target, da, 0.2f, 0.02f);
    b = QuaternionUtil::SmoothDamp(b, negated, db, 0.2f, 0.02f);
    ASSERT_NEAR(QuatUtilTestLength(a), 1.0f, 1e-5f);
    ASSERT_NEAR(Quaternion::Angle(a, b), 0.0f, 0.01f) << i;
  }
  EXPECT_LT(Quaternion::Angle(a, target), 0.05f);
}

}  // namespace
