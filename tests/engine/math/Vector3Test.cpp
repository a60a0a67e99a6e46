/*
 * Tests 3D vector arithmetic, angles, projection and stepping in a left-handed space where Forward
 * is +z. Tables pair ordinary input with zero, opposite and tiny vectors, because those are the
 * cases where a direction is undefined and a fixed answer has to be chosen. Methods that come in
 * clamped and unclamped forms are checked past the ends of their range. Results with no unique
 * answer are tested by their properties, such as length and right angles, so the implementation
 * may choose any valid vector.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathTestSupport.h"

namespace pf_vector3_test {

using engine::Mathf;
using engine::Vector2;
using engine::Vector3;
using pf_math_test::Near;

const float kRootHalf = std::sqrt(0.5f);

TEST(Vector3, NormalizingZeroOrTinyGivesZero) {
  EXPECT_EQ(Vector3::Zero().Normalized().SqrMagnitude(), 0.0f);
  EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).Normalized().SqrMagnitude(), 0.0f);
  // The cutoff is inclusive: a length of 1e-5 still becomes zero, while 2e-5 on the next line
  // gives a full unit vector.
  EXPECT_EQ(Vector3(0.0f, 0.0f, 1e-5f).Normalized().SqrMagnitude(), 0.0f);
  EXPECT_TRUE(Near(Vector3(0.0f, 2e-5f, 0.0f).Normalized(), Vector3::Up()));
  Vector3 v(3.0f, 0.0f, -4.0f);
  v.Normalize();
  EXPECT_TRUE(Near(v, Vector3(0.6f, 0.0f, -0.8f)));
  EXPECT_FLOAT_EQ(Vector3(3.0f, 0.0f, -4.0f).Magnitude(), 5.0f);
}

TEST(Vector3, EqualityIsApproximate) {
  const Vector3 v(1.0f, 2.0f, 3.0f);
  // The difference of about 1e-6 passes as rounding, and 1e-3 counts as a real change.
  EXPECT_TRUE(v == Vector3(1.0f, 2.0f, 3.000001f));
  EXPECT_FALSE(v == Vector3(1.0f, 2.0f, 3.001f));
  EXPECT_TRUE(v != Vector3(1.001f, 2.0f, 3.0f));
}

TEST(Vector3, ArithmeticIndexingAndConversions) {
  Vector3 v(1.0f, -2.0f, 4.0f);
  EXPECT_TRUE(Near(v * 2.0f + Vector3::One(), Vector3(3.0f, -3.0f, 9.0f)));
  EXPECT_TRUE(Near(0.5f * -v, Vector3(-0.5f, 1.0f, -2.0f)));
  EXPECT_TRUE(Near(v / 4.0f - Vector3::Forward(), Vector3(0.25f, -0.5f, 0.0f)));
  v[0] = 7.0f;
  // The index must return a reference for this to change the vector. From here on v is (7, -2, 5),
  // which the scale, minimum and maximum checks below rely on.
  v[2] += 1.0f;
  EXPECT_EQ(v[0], 7.0f);
  EXPECT_EQ(v[1], -2.0f);
  EXPECT_EQ(v.z, 5.0f);
  const Vector3 lifted(Vector2(1.0f, 2.0f));
  EXPECT_TRUE(Near(lifted, Vector3(1.0f, 2.0f, 0.0f)));
  // Going to 2D drops z, and coming back fills it with 0, so the round trip loses depth.
  EXPECT_TRUE(Near(static_cast<Vector2>(Vector3(1.0f, 2.0f, 3.0f)), Vector2(1.0f, 2.0f)));
  EXPECT_TRUE(Near(Vector3::Scale(v, Vector3(2.0f, 0.5f, -1.0f)), Vector3(14.0f, -1.0f, -5.0f)));
  EXPECT_TRUE(Near(Vector3::Min(v, Vector3::Zero()), Vector3(0.0f, -2.0f, 0.0f)));
  EXPECT_TRUE(Near(Vector3::Max(v, Vector3::Zero()), Vector3(7.0f, 0.0f, 5.0f)));
}

TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
  // Each pair in the cycle Right, Up, Forward gives the third, and swapping the operands flips the
  // sign. LookAt and signed angles depend on this order.
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward()));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::Up(), Vector3::Forward()), Vector3::Right()));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::Forward(), Vector3::Right()), Vector3::Up()));
  EXPECT_TRUE(Near(Vector3::Cross(Vector3::Up(), Vector3::Right()), Vector3::Back()));
}

TEST(Vector3, Angles) {
  struct Case {
    Vector3 from, to, axis;
    float angle, signedAngle;
  };
  // The axis sets just the sign: Forward to Right is +90 about Up and -90 about Down. Opposite
  // vectors have no cross product to take a sign from, and the expected answer is +180.
  const Case cases[] = {
      {Vector3::Forward(), Vector3::Right(), Vector3::Up(), 90.0f, 90.0f},
      {Vector3::Forward(), Vector3::Left(), Vector3::Up(), 90.0f, -90.0f},
      {Vector3::Forward(), Vector3::Right(), Vector3::Down(), 90.0f, -90.0f},
      {Vector3::Right(), Vector3(1.0f, 1.0f, 0.0f), Vector3::Forward(), 45.0f, 45.0f},
      {Vector3::Right(), Vector3::Right() * 5.0f, Vector3::Up(), 0.0f, 0.0f},
      {Vector3::Right(), Vector3::Left(), Vector3::Up(), 180.0f, 180.0f},
      {Vector3::Right(), Vector3::Zero(), Vector3::Up(), 0.0f, 0.0f},
      // Only a product of lengths below 1e-15 counts as zero; a short vector keeps its direction.
      {Vector3(1e-16f, 0.0f, 0.0f), Vector3::Up(), Vector3::Up(), 0.0f, 0.0f},
      {Vector3(1e-8f, 0.0f, 0.0f), Vector3::Up(), Vector3::Forward(), 90.0f, 90.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-4f) << c.from.ToString() << " " << c.to.ToString();
    EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-4f) << c.from.ToString();
  }
  // A tiny angle keeps its digits (acos of a float dot product would round it to 0).
  EXPECT_NEAR(Vector3::Angle(Vector3::Right(), Vector3(1.0f, 1e-4f, 0.0f)), 1e-4f * Mathf::Rad2Deg, 1e-7f);
}

TEST(Vector3, ProjectionAndReflection) {
  const Vector3 v(2.0f, 3.0f, 4.0f);
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3(0.0f, 5.0f, 0.0f)), Vector3(0.0f, 3.0f, 0.0f)));
  // The dot product is 5 and the squared length of the axis is 2, so the factor is 2.5. Dividing
  // by the squared length is what lets the axis have any length.
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3(1.0f, 1.0f, 0.0f)), Vector3(2.5f, 2.5f, 0.0f)));
  EXPECT_TRUE(Near(Vector3::Project(v, Vector3::Zero()), Vector3::Zero()));
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::Up() * 2.0f), Vector3(2.0f, 0.0f, 4.0f)));
  // A zero normal defines no plane, so nothing is removed and v comes back whole.
  EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::Zero()), v));
  EXPECT_TRUE(Near(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.5f), Vector3::Up()), Vector3(1.0f, 1.0f, 0.5f)));
}

TEST(Vector3, AnyPerpendicularIsUnitAndPerpendicular) {
  // Crossing with one fixed axis would fail for input parallel to it, which is why Forward and Up
  // are both here. The last vector is short, yet still above the length treated as zero.
  const Vector3 inputs[] = {Vector3::Forward(), Vector3::Up(), Vector3(1.0f, 2.0f, 3.0f),
                            Vector3(-5.0f, 0.0f, 1e-3f), Vector3(0.0f, 1e-4f, 0.0f)};
  for (const Vector3& v : inputs) {
    const Vector3 p = Vector3::AnyPerpendicular(v);
    EXPECT_NEAR(p.Magnitude(), 1.0f, 1e-5f) << v.ToString();
    EXPECT_NEAR(Vector3::Dot(p, v.Normalized()), 0.0f, 1e-5f) << v.ToString();
  }
  // With no direction to be perpendicular to, Up is the fixed answer.
  EXPECT_TRUE(Near(Vector3::AnyPerpendicular(Vector3::Zero()), Vector3::Up()));
}

TEST(Vector3, StepsTowardsATarget) {
  const Vector3 target(3.0f, 4.0f, 0.0f);
  EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), target, 1.0f), Vector3(0.6f, 0.8f, 0.0f)));
  // The distance is exactly 5, so this step just reaches the target, and the exact comparison
  // expects the target's own x.
  EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), target, 5.0f).x, 3.0f);
  EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), target, 50.0f), target));
  // A negative step moves directly away from the target, here to length 1 on the far side of the
  // start.
  EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::Zero(), target, -1.0f), Vector3(-0.6f, -0.8f, 0.0f)));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(target, 2.5f), Vector3(1.5f, 2.0f, 0.0f)));
  EXPECT_TRUE(Near(Vector3::ClampMagnitude(target, 6.0f), target));
  EXPECT_TRUE(Near(Vector3::Lerp(Vector3::Zero(), target, 0.5f), Vector3(1.5f, 2.0f, 0.0f)));
  EXPECT_TRUE(Near(Vector3::Lerp(Vector3::Zero(), target, 1.5f), target));
  // Without clamping, 1.5 goes half the distance beyond the target, where Lerp above stops.
  EXPECT_TRUE(Near(Vector3::LerpUnclamped(Vector3::Zero(), target, 1.5f), Vector3(4.5f, 6.0f, 0.0f)));
  EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::One(), Vector3(4.0f, 5.0f, 1.0f)), 5.0f);
}

TEST(Vector3, SlerpTurnsDirectionAndBlendsLength) {
  struct Case {
    Vector3 a, b;
    float t;
    Vector3 expected;
  };
  // Direction and length are blended separately. Lengths 2 and 4 meet at 3 while the direction
  // stands at 45 degrees; a straight blend would give (1, 2, 0). A zero start has no direction to
  // turn from, so a quarter of the way to length 2 is 0.5 along the target.
  const Case cases[] = {
      {Vector3::Right(), Vector3::Forward(), 0.5f, Vector3(kRootHalf, 0.0f, kRootHalf)},
      {Vector3::Right() * 2.0f, Vector3::Up() * 4.0f, 0.5f, Vector3(kRootHalf, kRootHalf, 0.0f) * 3.0f},
      {Vector3::Right(), Vector3::Forward(), 2.0f, Vector3::Forward()},
      {Vector3::Right(), Vector3::Forward(), -1.0f, Vector3::Right()},
      {Vector3::Zero(), Vector3::Forward() * 2.0f, 0.25f, Vector3::Forward() * 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Vector3::Slerp(c.a, c.b, c.t), c.expected)) << c.a.ToString() << " " << c.b.ToString();
  }
  // Twice the quarter turn from Right to Forward ends at Left.
  EXPECT_TRUE(Near(Vector3::SlerpUnclamped(Vector3::Right(), Vector3::Forward(), 2.0f), Vector3::Left()));
  // Opposite directions still turn through a half circle, one quarter at the middle.
  const Vector3 middle = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
  // A straight blend of opposite unit vectors would pass through zero here, so the length check
  // matters as much as the direction.
  EXPECT_NEAR(middle.Magnitude(), 1.0f, 1e-5f);
  EXPECT_NEAR(Vector3::Dot(middle, Vector3::Right()), 0.0f, 1e-5f);
}

TEST(Vector3, RotateTowardsLimitsTurnAndLength) {
  struct Case {
    Vector3 current, target;
    float maxRadians, maxMagnitude;
    Vector3 expected;
  };
  // Turns are given in radians here, while the quaternion version of RotateTowards takes degrees.
  const float quarter = Mathf::PI / 2.0f;
  // Turn and length have separate limits. In the second row the turn completes, but the length
  // goes from 1 towards 3 by at most 1 and stops at 2. A negative length step moves away from the
  // target length: 2 against a target of 1 grows to 2.5, and 2 against a target of 3 falls by 5
  // and is held at 0.
  const Case cases[] = {
      {Vector3::Right(), Vector3::Forward(), quarter / 2.0f, 0.0f, Vector3(kRootHalf, 0.0f, kRootHalf)},
      {Vector3::Right(), Vector3::Forward() * 3.0f, Mathf::PI, 1.0f, Vector3::Forward() * 2.0f},
      {Vector3::Right(), Vector3::Forward() * 3.0f, 10.0f, 10.0f, Vector3::Forward() * 3.0f},
      // Negative steps turn away, and stop at the direction opposite to the target.
      {Vector3::Right(), Vector3::Forward(), -quarter / 2.0f, 0.0f, Vector3(kRootHalf, 0.0f, -kRootHalf)},
      {Vector3::Right(), Vector3::Forward(), -10.0f, 0.0f, Vector3::Back()},
      // A negative length step shrinks, but never through zero.
      {Vector3::Right() * 2.0f, Vector3::Forward(), 0.0f, -0.5f, Vector3::Right() * 2.5f},
      {Vector3::Right() * 2.0f, Vector3::Right() * 3.0f, 0.0f, -5.0f, Vector3::Zero()},
      {Vector3::Right() * 2.0f, Vector3::Right() * 5.0f, 1.0f, 1.0f, Vector3::Right() * 3.0f},
      {Vector3::Zero(), Vector3::Forward() * 5.0f, 1.0f, 2.0f, Vector3::Forward() * 2.0f},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Vector3::RotateTowards(c.current, c.target, c.maxRadians, c.maxMagnitude), c.expected))
        << c.current.ToString() << " -> " << c.target.ToString() << " by " << c.maxRadians << ", "
        << c.maxMagnitude;
  }
  // Turning from a direction straight away from the target picks some perpendicular plane.
  const Vector3 turned = Vector3::RotateTowards(Vector3::Back(), Vector3::Forward(), quarter, 0.0f);
  // A quarter turn out of a half circle must end at right angles to the target, whichever plane
  // was picked.
  EXPECT_NEAR(Vector3::Dot(turned, Vector3::Forward()), 0.0f, 1e-5f);
  EXPECT_NEAR(turned.Magnitude(), 1.0f, 1e-5f);
}

TEST(Vector3, ToStringUsesTwoDecimals) {
  EXPECT_EQ(Vector3(1.0f, 2.5f, -3.0f).ToString(), "(1.00, 2.50, -3.00)");
  // The tie 0.125 rounds away from zero to 0.13, and -0.001 rounds to zero and prints without a
  // minus sign. Text compared with other output depends on both.
  EXPECT_EQ(Vector3(0.125f, -0.001f, 1234.5f).ToString(), "(0.13, 0.00, 1234.50)");
}

}  // namespace pf_vector3_test
