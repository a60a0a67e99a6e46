/*
 * Pins down the rotation conventions: a left-handed space, angles in degrees, Euler turns applied
 * z, then x, then y, and products that apply their right-hand side first. Rotations are mostly
 * judged by what they do to a vector or through SameRotation, because q and -q describe the same
 * turn. Reading tests convert a quaternion to angles or an axis and then compare, or rebuild the
 * rotation from them. Degenerate input such as zero axes, opposite directions and gimbal lock has
 * fixed results that callers can rely on.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/math/MathTestSupport.h"

namespace pf_quaternion_test {

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;
using pf_math_test::Near;
using pf_math_test::QuaternionLength;
using pf_math_test::SameRotation;

// Sine and cosine of 45 degrees, the components of a unit vector halfway between two axes.
const float kRootHalf = std::sqrt(0.5f);

// Each axis is first tested alone to fix the sign of its turn, then in pairs to fix the order. A
// positive x pitches Forward down, and a positive y yaws Forward to Right.
TEST(QuaternionEuler, AppliesZThenXThenYInTheLeftHandedSpace) {
  struct Case {
    Vector3 euler, input, output;
  };
  const Case cases[] = {
      {{90.0f, 0.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
      {{90.0f, 0.0f, 0.0f}, Vector3::Up(), Vector3::Forward()},
      {{0.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Right()},
      {{0.0f, 90.0f, 0.0f}, Vector3::Right(), Vector3::Back()},
      {{0.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Up()},
      {{0.0f, 0.0f, 90.0f}, Vector3::Up(), Vector3::Left()},
      // The order shows only when axes combine: z takes Right to Up, then x takes Up to Forward.
      {{90.0f, 0.0f, 90.0f}, Vector3::Right(), Vector3::Forward()},
      // x takes Forward to Down, which y then leaves alone.
      {{90.0f, 90.0f, 0.0f}, Vector3::Forward(), Vector3::Down()},
      // z leaves Forward alone, then y turns it to Right.
      {{0.0f, 90.0f, 90.0f}, Vector3::Forward(), Vector3::Right()},
      {{0.0f, -90.0f, 0.0f}, Vector3::Forward(), Vector3::Left()},
      {{0.0f, 45.0f, 0.0f}, Vector3::Forward(), Vector3(kRootHalf, 0.0f, kRootHalf)},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.output)) << c.euler.ToString();
  }
}

TEST(QuaternionEuler, AgreesWithAngleAxisProducts) {
  // The third row sits in gimbal lock and the last holds an x beyond a full turn, so Euler must
  // accept angles outside the range it reads back.
  const Vector3 angles[] = {
      {10.0f, 20.0f, 30.0f}, {-75.0f, 130.0f, 5.0f}, {90.0f, 0.0f, 45.0f}, {400.0f, -20.0f, 200.0f}};
  for (const Vector3& a : angles) {
    // The rightmost factor acts first, so the product reads y, x, z to apply z, then x, then y.
    const Quaternion composed = Quaternion::AngleAxis(a.y, Vector3::Up()) *
                                Quaternion::AngleAxis(a.x, Vector3::Right()) *
                                Quaternion::AngleAxis(a.z, Vector3::Forward());
    EXPECT_TRUE(SameRotation(Quaternion::Euler(a.x, a.y, a.z), composed)) << a.ToString();
  }
}

TEST(QuaternionEuler, ReadsBackInRangeIncludingGimbalLock) {
  struct Case {
    Vector3 input, expected;
  };
  // Angles read back lie in [0, 360), with x limited to the two quarters next to level, so -30
  // reads as 330. At x = 90 the y and z turns share one axis and merge as y - z: 30 - 45 = -15,
  // read as 345. At x = -90 they merge as y + z, giving 75.
  const Case cases[] = {
      {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{10.0f, 20.0f, 30.0f}, {10.0f, 20.0f, 30.0f}},
      {{-30.0f, 0.0f, 0.0f}, {330.0f, 0.0f, 0.0f}},
      {{89.0f, 45.0f, 10.0f}, {89.0f, 45.0f, 10.0f}},
      {{-89.0f, 200.0f, -45.0f}, {271.0f, 200.0f, 315.0f}},
      {{0.0f, 359.5f, 0.0f}, {0.0f, 359.5f, 0.0f}},
      {{30.0f, -90.0f, 180.0f}, {30.0f, 270.0f, 180.0f}},
      {{0.0f, 0.0f, -0.001f}, {0.0f, 0.0f, 359.999f}},
      // x past 90 is read as the equal rotation with x in range.
      {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
      {{180.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 180.0f}},
      // Straight down or up: the turn about the vertical goes into y, z reads 0.
      {{90.0f, 30.0f, 0.0f}, {90.0f, 30.0f, 0.0f}},
      {{90.0f, 30.0f, 45.0f}, {90.0f, 345.0f, 0.0f}},
      {{-90.0f, 30.0f, 45.0f}, {270.0f, 75.0f, 0.0f}},
      {{270.0f, 0.0f, 0.0f}, {270.0f, 0.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::Euler(c.input);
    const Vector3 read = q.EulerAngles();
    EXPECT_TRUE(Near(read, c.expected, 2e-3f)) << c.input.ToString();
    // Several angle triples can name one rotation, so the triple read is also rebuilt and compared
    // with the original.
    EXPECT_TRUE(SameRotation(Quaternion::Euler(read), q)) << c.input.ToString();
  }
}

TEST(QuaternionEuler, RoundTripsOverAGridOfAngles) {
  // The grid covers 13 * 8 * 6 = 624 combinations and includes x at exactly -90 and 90, where
  // gimbal lock occurs. The steps are whole numbers, so the float counters stay exact.
  for (float x = -90.0f; x <= 90.0f; x += 15.0f) {
    for (float y = -180.0f; y < 180.0f; y += 45.0f) {
      for (float z = -180.0f; z < 180.0f; z += 60.0f) {
        const Quaternion q = Quaternion::Euler(x, y, z);
        const Vector3 read = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
          ASSERT_GE(read[i], 0.0f);
          // The upper bound is strict, and rounding can break it: adding 360 to a tiny negative
          // angle such as -1e-6 gives exactly 360 in float. ASSERT ends the test at the first
          // failure instead of repeating it across the grid.
          ASSERT_LT(read[i], 360.0f);
        }
        // An x between 90 and 270 would tip past vertical, and such a rotation has to be read with
        // y and z turned by 180 instead.
        ASSERT_TRUE(read.x <= 90.0f || read.x >= 270.0f) << read.ToString();
        ASSERT_TRUE(SameRotation(Quaternion::Euler(read), q)) << x << " " << y << " " << z;
      }
    }
  }
}

TEST(QuaternionAngleAxis, BuildsAndReadsBack) {
  // The axis need not have unit length; an unnormalised axis of length 3 would otherwise distort
  // the quaternion. A zero axis has no direction and gives no turn.
  EXPECT_TRUE(
      Near(Quaternion::AngleAxis(90.0f, Vector3::Up() * 3.0f) * Vector3::Forward(), Vector3::Right()));
  EXPECT_TRUE(Quaternion::AngleAxis(45.0f, Vector3::Zero()) == Quaternion::Identity());
  struct Case {
    float degrees;
    Vector3 axis;
  };
  // A turn of 270 must read back as 270 about the same axis, not as 90 about the opposite one. The
  // half-degree row has w very close to 1, where an angle taken from w alone has few digits left.
  const Case cases[] = {{37.0f, {1.0f, 2.0f, 3.0f}},
                        {180.0f, Vector3::Right()},
                        {270.0f, Vector3::Up()},
                        {0.5f, Vector3::Back()}};
  for (const Case& c : cases) {
    float degrees = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(c.degrees, c.axis).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, c.degrees, 1e-3f);
    EXPECT_TRUE(Near(axis, c.axis.Normalized()));
  }
  // Starting at -1 shows that the call writes the angle even when there is no turn. The axis is
  // then arbitrary, and Right is the agreed answer.
  float degrees = -1.0f;
  Vector3 axis;
  Quaternion::Identity().ToAngleAxis(degrees, axis);
  EXPECT_EQ(degrees, 0.0f);
  EXPECT_TRUE(Near(axis, Vector3::Right()));
}

TEST(QuaternionLookRotation, PointsForwardWithUpAsCloseAsPossible) {
  struct Case {
    Vector3 forward, up;
  };
  // Up need not be perpendicular to forward or of unit length. The last row looks almost straight
  // up, which leaves a part of up only about 1e-3 long to set the roll.
  const Case cases[] = {
      {Vector3::Forward(), Vector3::Up()},      {Vector3::Right(), Vector3::Up()},
      {Vector3::Back() * 4.0f, Vector3::Up()},  {Vector3::Forward(), Vector3::Right()},
      {{1.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f}}, {{-2.0f, 3.0f, 0.5f}, {0.0f, -2.0f, 0.0f}},
      {{0.0f, 1.0f, 1e-3f}, Vector3::Up()},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_NEAR(QuaternionLength(q), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized())) << c.forward.ToString();
    // The achieved up is the given one with its part along forward removed. For forward (1, 0, 1)
    // and up (0, 1, 1) that leaves (-0.5, 1, 0.5) before normalising. The looser tolerance allows
    // for the nearly vertical row, where the remainder is short.
    EXPECT_TRUE(Near(q * Vector3::Up(), Vector3::ProjectOnPlane(c.up, c.forward).Normalized(), 1e-4f))
        << c.forward.ToString() << " up " << c.up.ToString();
  }
  EXPECT_TRUE(
      Near(Quaternion::LookRotation(Vector3::Right()).EulerAngles(), Vector3(0.0f, 90.0f, 0.0f), 1e-3f));
  // Up must end at Right. A z turn of 90 takes Up to Left, so the roll needed is 270.
  EXPECT_TRUE(Near(Quaternion::LookRotation(Vector3::Forward(), Vector3::Right()).EulerAngles(),
                   Vector3(0.0f, 0.0f, 270.0f), 1e-3f));
}

TEST(QuaternionLookRotation, DegenerateDirections) {
  EXPECT_TRUE(Quaternion::LookRotation(Vector3::Zero()) == Quaternion::Identity());
  // A forward of 1e-7 counts as zero, and then up is ignored too; otherwise this sideways up would
  // produce a roll.
  EXPECT_TRUE(Quaternion::LookRotation(Vector3(0.0f, 0.0f, 1e-7f), Vector3::Right()) ==
              Quaternion::Identity());
  struct Case {
    Vector3 forward, up;
  };
  // Forward along up (either way) or a zero up leave no roll to choose, yet the result must be a rotation
  // that looks along forward.
  const Case cases[] = {{Vector3::Up(), Vector3::Up()},
                        {Vector3::Down() * 3.0f, Vector3::Up()},
                        {{0.0f, 5.0f, 0.0f}, {0.0f, -2.0f, 0.0f}},
                        {Vector3::Right(), Vector3::Zero()},
                        {{1.0f, 1.0f, 1.0f}, {2.0f, 2.0f, 2.0f}}};
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    EXPECT_NEAR(QuaternionLength(q), 1.0f, 1e-5f) << c.forward.ToString();
    EXPECT_TRUE(Near(q * Vector3::Forward(), c.forward.Normalized())) << c.forward.ToString();
  }
  // Positive x pitches down, so looking straight up reads as 270 and straight down as 90, with y
  // and z at 0.
  EXPECT_TRUE(
      Near(Quaternion::LookRotation(Vector3::Up()).EulerAngles(), Vector3(270.0f, 0.0f, 0.0f), 1e-3f));
  EXPECT_TRUE(
      Near(Quaternion::LookRotation(Vector3::Down()).EulerAngles(), Vector3(90.0f, 0.0f, 0.0f), 1e-3f));
}

TEST(QuaternionFromToRotation, TurnsOneDirectionOntoAnotherByTheSmallestAngle) {
  struct Case {
    Vector3 from, to;
  };
  // Exactly opposite pairs have no single shortest axis, so any perpendicular one will do. The
  // pair that is 1e-4 short of opposite is harder: its cross product is tiny, yet it alone fixes
  // the axis.
  const Case cases[] = {
      {Vector3::Forward(), Vector3::Right()},
      {Vector3::Up(), {1.0f, 1.0f, 1.0f}},
      {{5.0f, 10.0f, 15.0f}, {-3.0f, 1.0f, 0.5f}},
      {Vector3::Forward(), Vector3::Back()},
      {Vector3::Up(), Vector3::Down()},
      {{1.0f, 2.0f, 3.0f}, {-1.0f, -2.0f, -3.0f}},
      {Vector3::Forward(), {1e-4f, 0.0f, -1.0f}},
      {Vector3::Right(), Vector3::Right() * 2.0f},
  };
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
    EXPECT_NEAR(QuaternionLength(q), 1.0f, 1e-5f);
    EXPECT_TRUE(Near(q * c.from.Normalized(), c.to.Normalized(), 2e-5f))
        << c.from.ToString() << " " << c.to.ToString();
    float degrees = 0.0f;
    Vector3 axis;
    q.ToAngleAxis(degrees, axis);
    // ToAngleAxis can report more than 180 degrees, so a turn the long way round, or one with its
    // signs flipped, would show here as 360 minus the expected angle.
    EXPECT_NEAR(degrees, Vector3::Angle(c.from, c.to), 1e-2f) << c.from.ToString() << " " << c.to.ToString();
  }
  EXPECT_TRUE(Quaternion::FromToRotation(Vector3::Zero(), Vector3::Up()) == Quaternion::Identity());
}

TEST(QuaternionInterpolation, TakesTheShorterArcAndStaysNormalised) {
  // A yaw of 270 has a w of cos 135, so its dot product with the identity is negative. The short
  // way is a yaw of -90, and half of that is -45.
  const Quaternion yaw270 = Quaternion::Euler(0.0f, 270.0f, 0.0f);
  const Quaternion expectedHalf = Quaternion::Euler(0.0f, -45.0f, 0.0f);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), yaw270, 0.5f), expectedHalf));
  EXPECT_TRUE(SameRotation(Quaternion::Lerp(Quaternion::Identity(), yaw270, 0.5f), expectedHalf));
  // The same rotation written with the other sign must not send the blend the long way.
  const Quaternion negated(-yaw270.x, -yaw270.y, -yaw270.z, -yaw270.w);
  EXPECT_TRUE(SameRotation(Quaternion::Slerp(Quaternion::Identity(), negated, 0.5f), expectedHalf));

  const Quaternion turn = Quaternion::AngleAxis(120.0f, Vector3::Up());
  struct Case {
    float t, degrees;
  };
  // Outside [0, 1], t is clamped: 2 stops at the full 120 degrees and -1 stays at the start. In
  // between, Slerp is proportional, so 0.25 gives 30.
  const Case cases[] = {{0.25f, 30.0f}, {0.5f, 60.0f}, {1.0f, 120.0f}, {2.0f, 120.0f}, {-1.0f, 0.0f}};
  for (const Case& c : cases) {
    const Quaternion slerped = Quaternion::Slerp(Quaternion::Identity(), turn, c.t);
    EXPECT_NEAR(QuaternionLength(slerped), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(slerped, Quaternion::AngleAxis(c.degrees, Vector3::Up()))) << c.t;
    const Quaternion lerped = Quaternion::Lerp(Quaternion::Identity(), turn, c.t);
    EXPECT_NEAR(QuaternionLength(lerped), 1.0f, 1e-5f);
  }
  // The unclamped form carries on past the target: 1.5 * 40 = 60.
  EXPECT_TRUE(SameRotation(
      Quaternion::SlerpUnclamped(Quaternion::Identity(), Quaternion::AngleAxis(40.0f, Vector3::Up()), 1.5f),
      Quaternion::AngleAxis(60.0f, Vector3::Up())));
  // Lerp is not at a steady rate, but it stays in the plane of the turn.
  const Quaternion lerpedQuarter = Quaternion::Lerp(Quaternion::Identity(), turn, 0.25f);
  // Normalising a straight blend gives about 27.8 degrees here where Slerp gives 30, so the test
  // looks at the plane and not at the angle.
  EXPECT_NEAR((lerpedQuarter * Vector3::Forward()).y, 0.0f, 1e-5f);
}

TEST(QuaternionRotateTowards, ClampsTheStepAndTurnsAwayOnNegativeSteps) {
  const Quaternion to = Quaternion::AngleAxis(90.0f, Vector3::Up());
  struct Case {
    float maxDegrees, expectedYaw;
  };
  // The angle between the rotations is 90, so larger steps stop there. Negative steps move away
  // until the result is 180 degrees from the target, which is 90 - 180 = -90.
  const Case cases[] = {{30.0f, 30.0f}, {90.0f, 90.0f},   {500.0f, 90.0f},
                        {0.0f, 0.0f},   {-30.0f, -30.0f}, {-500.0f, -90.0f}};
  for (const Case& c : cases) {
    const Quaternion q = Quaternion::RotateTowards(Quaternion::Identity(), to, c.maxDegrees);
    EXPECT_TRUE(SameRotation(q, Quaternion::AngleAxis(c.expectedYaw, Vector3::Up()))) << c.maxDegrees;
  }
  // Within reach the target comes back as it is, sign included.
  const Quaternion arrived = Quaternion::RotateTowards(Quaternion::Identity(), to, 100.0f);
  // Exact comparison is deliberate: an arrival computed by blending could differ in the last
  // digits, and a caller testing for arrival would notice.
  EXPECT_EQ(arrived.y, to.y);
  EXPECT_EQ(arrived.w, to.w);
}

TEST(Quaternion, AngleInverseAndComposition) {
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(30.0f, Vector3::Right())),
              30.0f, 1e-4f);
  // Yaws of 10 and 350 are 20 apart across zero, not 340.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0.0f, 10.0f, 0.0f), Quaternion::Euler(0.0f, 350.0f, 0.0f)),
              20.0f, 1e-3f);
  const Quaternion q = Quaternion::Euler(20.0f, 40.0f, 60.0f);
  EXPECT_NEAR(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f, 1e-3f);
  // Small angles keep their digits.
  EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::Up())), 0.01f,
              1e-5f);

  EXPECT_TRUE(SameRotation(q * Quaternion::Inverse(q), Quaternion::Identity()));
  const Vector3 v(1.0f, -2.0f, 3.0f);
  EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-5f));
  // For a quaternion of length 2 the inverse is the conjugate divided by 4, the squared length.
  // The conjugate alone would be right just for unit input.
  const Quaternion doubled(q.x * 2.0f, q.y * 2.0f, q.z * 2.0f, q.w * 2.0f);
  EXPECT_TRUE(SameRotation(Quaternion::Inverse(doubled) * doubled, Quaternion::Identity()));

  // a * b applies b first.
  const Quaternion a = Quaternion::AngleAxis(90.0f, Vector3::Up());
  const Quaternion b = Quaternion::AngleAxis(90.0f, Vector3::Right());
  EXPECT_TRUE(Near((a * b) * Vector3::Forward(), a * (b * Vector3::Forward())));
  // The pitch takes Forward to Down, and the yaw about the vertical leaves Down in place. In the
  // reverse order the yaw gives Right, which is the pitch axis and does not move.
  EXPECT_TRUE(Near((a * b) * Vector3::Forward(), Vector3::Down()));
  EXPECT_TRUE(Near((b * a) * Vector3::Forward(), Vector3::Right()));
}

TEST(Quaternion, EqualityNormalisationAndText) {
  const Quaternion q = Quaternion::Euler(10.0f, 20.0f, 30.0f);
  // Equality is approximate: a roll that differs by 0.001 degrees passes, a whole degree does not.
  EXPECT_TRUE(q == Quaternion::Euler(10.0f, 20.0f, 30.001f));
  EXPECT_FALSE(q == Quaternion::Euler(10.0f, 20.0f, 31.0f));
  // The same rotation with the other sign compares unequal; Angle sees them as one.
  EXPECT_FALSE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));

  EXPECT_TRUE(Quaternion().Normalized() == Quaternion::Identity());
  EXPECT_TRUE(Quaternion(0.0f, 0.0f, 0.0f, 1e-7f).Normalized() == Quaternion::Identity());
  // The length is 5, so 3 and 4 become 0.6 and 0.8.
  Quaternion scaled(0.0f, 3.0f, 0.0f, 4.0f);
  scaled.Normalize();
  EXPECT_FLOAT_EQ(scaled.y, 0.6f);
  EXPECT_FLOAT_EQ(scaled.w, 0.8f);
  // Quaternions print five decimals, where vectors and rectangles print two.
  EXPECT_EQ(Quaternion::Identity().ToString(), "(0.00000, 0.00000, 0.00000, 1.00000)");
}

}  // namespace pf_quaternion_test
