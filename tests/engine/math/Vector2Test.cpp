/*
 * Covers angles between 2D vectors and the results of the basic vector operations, with attention
 * to input that has no direction.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestSupport.h"

namespace pf_vector2_test {

using engine::Vector2;
using pf_math_test::Near;

TEST(Vector2, SignedAngleIsCounterClockwisePositive) {
  struct Case {
    Vector2 from, to;
    float angle, signedAngle;
  };
  // Inputs need not be unit length. Opposite vectors have a zero cross product, which must count
  // as positive so that the answer is 180 and not -180. A zero vector gives 0.
  const Case cases[] = {
      {Vector2::Right(), Vector2::Up(), 90.0f, 90.0f},
      {Vector2::Up(), Vector2::Right(), 90.0f, -90.0f},
      {Vector2::Right(), Vector2(1.0f, -1.0f), 45.0f, -45.0f},
      {Vector2::Right(), Vector2::Left(), 180.0f, 180.0f},
      {Vector2::Right(), Vector2::Right() * 3.0f, 0.0f, 0.0f},
      {Vector2::Zero(), Vector2::Up(), 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-4f) << c.from.ToString() << " " << c.to.ToString();
    EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-4f)
        << c.from.ToString() << " " << c.to.ToString();
  }
}

TEST(Vector2, BasicsAndDegenerateInput) {
  EXPECT_EQ(Vector2::Zero().Normalized().SqrMagnitude(), 0.0f);
  // A length of 9e-6 is treated as zero, since dividing by it would magnify noise into a
  // direction.
  EXPECT_EQ(Vector2(0.0f, 9e-6f).Normalized().SqrMagnitude(), 0.0f);
  EXPECT_TRUE(Near(Vector2(-3.0f, 4.0f).Normalized(), Vector2(-0.6f, 0.8f)));
  EXPECT_TRUE(Vector2(1.0f, 2.0f) == Vector2(1.0f, 2.000001f));
  EXPECT_TRUE(Vector2(1.0f, 2.0f) != Vector2(1.0f, 2.001f));
  EXPECT_TRUE(Near(Vector2::Perpendicular(Vector2::Right()), Vector2::Up()));
  // Reflection subtracts twice the part along the normal: that part is -2, so y becomes -2 + 4 =
  // 2.
  EXPECT_TRUE(Near(Vector2::Reflect(Vector2(1.0f, -2.0f), Vector2::Up()), Vector2(1.0f, 2.0f)));
  EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2::Zero(), Vector2(0.0f, 10.0f), 4.0f), Vector2(0.0f, 4.0f)));
  // The length 10 is cut to 5 with the direction kept.
  EXPECT_TRUE(Near(Vector2::ClampMagnitude(Vector2(6.0f, 8.0f), 5.0f), Vector2(3.0f, 4.0f)));
  // Lerp clamps t, so -2 stays at the start.
  EXPECT_TRUE(Near(Vector2::Lerp(Vector2::Zero(), Vector2::One(), -2.0f), Vector2::Zero()));
  Vector2 v(1.0f, 2.0f);
  v[1] = 5.0f;
  EXPECT_EQ(v.y, 5.0f);
  EXPECT_EQ(v[0], 1.0f);
  EXPECT_EQ(Vector2(1.0f, -2.5f).ToString(), "(1.00, -2.50)");
}

}  // namespace pf_vector2_test
