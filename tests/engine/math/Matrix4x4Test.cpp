/*
 * Checks 4x4 matrix storage, composition, inversion, projections, camera placement and
 * decomposition against values worked out by hand or built another way. Several tests share one
 * table of position, rotation and scale cases, so a new row there is composed, inverted and
 * decomposed as well. MatrixNear compares whole matrices element by element, while points and
 * directions go through Near. The tests keep no mutable state between them and can run in any
 * order.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestSupport.h"

namespace pf_matrix4x4_test {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;
using pf_math_test::Near;
using pf_math_test::SameRotation;

::testing::AssertionResult MatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
  // The flat index is column * 4 + row, so a reported element 13 means row 1 of column 3. The loop
  // stops at the first mismatch and prints the whole actual matrix.
  for (int i = 0; i < 16; ++i) {
    // The negated <= makes a NaN element fail, since any comparison with NaN is false. Written as
    // a plain > test, NaN would pass unnoticed.
    if (!(std::fabs(actual.m[i] - expected.m[i]) <= tolerance)) {
      return ::testing::AssertionFailure()
             << "element " << i << ": " << actual.m[i] << " vs " << expected.m[i] << "\n"
             << actual.ToString();
    }
  }
  return ::testing::AssertionSuccess();
}

struct TrsCase {
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
};

// The scales are chosen by sign: three rows are positive, two have one negative factor and so
// mirror, and the last has two negative factors that cancel into a plain rotation. No scale is
// zero, because the inverse test needs each row to be invertible.
const TrsCase kTrsCases[] = {
    {{0.0f, 0.0f, 0.0f}, Quaternion::Identity(), {1.0f, 1.0f, 1.0f}},
    {{1.0f, 2.0f, 3.0f}, Quaternion::Euler(10.0f, 20.0f, 30.0f), {1.0f, 1.0f, 1.0f}},
    {{-5.0f, 0.5f, 8.0f}, Quaternion::Euler(-80.0f, 170.0f, 5.0f), {2.0f, 0.5f, 3.0f}},
    {{0.0f, 10.0f, 0.0f}, Quaternion::AngleAxis(33.0f, {1.0f, 1.0f, 0.0f}), {-1.0f, 2.0f, 1.0f}},
    {{4.0f, 0.0f, -2.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), {1.0f, -3.0f, 0.25f}},
    {{-3.0f, 7.0f, 1.0f}, Quaternion::Euler(200.0f, -30.0f, 75.0f), {-0.5f, -0.5f, 4.0f}},
};

TEST(Matrix4x4, LayoutIsColumnMajor) {
  Matrix4x4 t = Matrix4x4::Translate({1.0f, 2.0f, 3.0f});
  EXPECT_EQ(t.m[12], 1.0f);
  EXPECT_EQ(t.m[13], 2.0f);
  EXPECT_EQ(t.m[14], 3.0f);
  EXPECT_EQ(t(0, 3), 1.0f);
  EXPECT_TRUE(Near(t.GetColumn(3), Vector4(1.0f, 2.0f, 3.0f, 1.0f)));
  EXPECT_TRUE(Near(t.GetRow(0), Vector4(1.0f, 0.0f, 0.0f, 1.0f)));
  EXPECT_TRUE(Near(t.GetPosition(), Vector3(1.0f, 2.0f, 3.0f)));
  // Indices are (row, column), so this writes row 2 of column 1, which is m[6]. Swapping the two
  // would write m[9] instead.
  t(2, 1) = 7.0f;
  EXPECT_EQ(t.m[1 * 4 + 2], 7.0f);
  t.SetColumn(0, {5.0f, 6.0f, 7.0f, 8.0f});
  EXPECT_EQ(t.m[3], 8.0f);
  const Matrix4x4 transposed = t.Transpose();
  EXPECT_TRUE(Near(transposed.GetRow(0), t.GetColumn(0)));
  // Row 3 of t is (8, 0, 0, 1) after the writes above, so this differs from an untransposed column
  // 3, which is (1, 2, 3, 1).
  EXPECT_TRUE(Near(transposed.GetColumn(3), t.GetRow(3)));
  EXPECT_TRUE(Matrix4x4() == Matrix4x4::Zero());
  EXPECT_FALSE(Matrix4x4::Identity() == Matrix4x4::Zero());
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
  const Matrix4x4 trs =
      Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::AngleAxis(90.0f, Vector3::Up()), {2.0f, 1.0f, 1.0f});
  // Right scales to (2, 0, 0), turns to (0, 0, -2), then moves.
  EXPECT_TRUE(Near(trs.MultiplyPoint3x4(Vector3::Right()), Vector3(1.0f, 2.0f, 1.0f)));
  EXPECT_TRUE(Near(trs.MultiplyPoint(Vector3::Right()), Vector3(1.0f, 2.0f, 1.0f)));
  // A direction ignores the translation, so the result is the scaled and turned vector without the
  // (1, 2, 3) offset.
  EXPECT_TRUE(Near(trs.MultiplyVector(Vector3::Right()), Vector3(0.0f, 0.0f, -2.0f)));
  for (const TrsCase& c : kTrsCases) {
    const Matrix4x4 composed =
        Matrix4x4::Translate(c.position) * Matrix4x4::Rotate(c.rotation) * Matrix4x4::Scale(c.scale);
    EXPECT_TRUE(MatrixNear(Matrix4x4::TRS(c.position, c.rotation, c.scale), composed, 1e-5f));
    const Vector3 p(0.3f, -1.2f, 2.0f);
    // The same point is also computed without any matrix, which would catch an error shared by TRS
    // and the three-matrix product.
    EXPECT_TRUE(Near(Matrix4x4::TRS(c.position, c.rotation, c.scale).MultiplyPoint3x4(p),
                     c.position + c.rotation * Vector3::Scale(c.scale, p), 1e-4f));
  }
}

TEST(Matrix4x4, InverseUndoesTrs) {
  for (const TrsCase& c : kTrsCases) {
    const Matrix4x4 trs = Matrix4x4::TRS(c.position, c.rotation, c.scale);
    const Matrix4x4 inverse = trs.Inverse();
    // Both orders are tested, since rounding differs between them and the mirrored and unevenly
    // scaled rows must cancel from either side.
    EXPECT_TRUE(MatrixNear(trs * inverse, Matrix4x4::Identity(), 1e-4f)) << c.position.ToString();
    EXPECT_TRUE(MatrixNear(inverse * trs, Matrix4x4::Identity(), 1e-4f)) << c.position.ToString();
  }
  // A perspective matrix takes w from z, so its bottom row is not (0, 0, 0, 1). An inverse that
  // assumed an affine matrix would pass the loop above and fail here.
  const Matrix4x4 projection = Matrix4x4::Perspective(60.0f, 1.5f, 0.1f, 100.0f);
  EXPECT_TRUE(MatrixNear(projection * projection.Inverse(), Matrix4x4::Identity(), 1e-5f));
}

TEST(Matrix4x4, InverseOfATinyBodyFarAwayMatchesTheInverseOfItsParts) {
  // Ill-conditioned but invertible; the entries reach 2e7, so compare relatively against S^-1 R^-1 T^-1.
  const Vector3 position(1000.0f, -2000.0f, 500.0f);
  const Quaternion rotation = Quaternion::Euler(45.0f, 45.0f, 0.0f);
  // The determinant is about 1e-4 * 2e-4 * 1e-4 = 2e-12, so a fixed cutoff on the determinant
  // could mistake this matrix for a singular one.
  const Vector3 scale(1e-4f, 2e-4f, 1e-4f);
  const Matrix4x4 inverse = Matrix4x4::TRS(position, rotation, scale).Inverse();
  const Matrix4x4 expected = Matrix4x4::Scale({1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z}) *
                             Matrix4x4::Rotate(Quaternion::Inverse(rotation)) *
                             Matrix4x4::Translate(-position);
  for (int i = 0; i < 16; ++i) {
    // The allowed error is 1e-5 of the expected entry, but never less than 1e-5 itself. For an
    // entry of 2e7 that permits 200, while entries near zero keep an absolute bound.
    EXPECT_NEAR(inverse.m[i], expected.m[i], 1e-5f * std::fmax(1.0f, std::fabs(expected.m[i])))
        << "element " << i;
  }
}

TEST(Matrix4x4, SingularMatricesInvertToZero) {
  Matrix4x4 repeatedRow =
      Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Euler(10.0f, 20.0f, 30.0f), Vector3::One());
  // Two equal rows make the matrix singular although no entry pattern gives it away, and its
  // rotated values can leave rounding residue where exact arithmetic gives zero.
  repeatedRow.SetRow(2, repeatedRow.GetRow(0));
  Matrix4x4 dependentColumn = Matrix4x4::Identity();
  // Column 2 becomes (2, 3, 0, 0), a mix of the first two columns, which leaves row 2 entirely
  // zero.
  dependentColumn.SetColumn(2, dependentColumn.GetColumn(0) * 2.0f + dependentColumn.GetColumn(1) * 3.0f);
  const Matrix4x4 singular[] = {Matrix4x4::Zero(), Matrix4x4::Scale({1.0f, 0.0f, 1.0f}), repeatedRow,
                                dependentColumn};
  for (const Matrix4x4& m : singular) {
    EXPECT_TRUE(m.Inverse() == Matrix4x4::Zero()) << m.ToString();
  }
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToClipSpace) {
  // 90 degrees vertically, twice as wide: the near plane at distance 1 spans x in [-2, 2] and y in [-1, 1].
  const Matrix4x4 p = Matrix4x4::Perspective(90.0f, 2.0f, 1.0f, 10.0f);
  struct Case {
    Vector3 eye, ndc;
  };
  const Case cases[] = {
      {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, -1.0f}},        {{0.0f, 0.0f, -10.0f}, {0.0f, 0.0f, 1.0f}},
      {{2.0f, 1.0f, -1.0f}, {1.0f, 1.0f, -1.0f}},        {{-20.0f, -10.0f, -10.0f}, {-1.0f, -1.0f, 1.0f}},
      {{1.0f, 0.0f, -2.0f}, {0.25f, 0.0f, 1.0f / 9.0f}},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(Near(p.MultiplyPoint(c.eye), c.ndc, 1e-5f)) << c.eye.ToString();
  }
  // The clip w is the distance in front of the eye.
  EXPECT_FLOAT_EQ((p * Vector4(Vector3(3.0f, 1.0f, -4.0f), 1.0f)).w, 4.0f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToClipSpace) {
  // Depth is linear in an orthographic box, so the midpoint of 0.1 and 100, at z = -50.05, lands
  // on 0. The y range is off centre on purpose: its middle is 1.
  const Matrix4x4 o = Matrix4x4::Ortho(-2.0f, 2.0f, -1.0f, 3.0f, 0.1f, 100.0f);
  EXPECT_TRUE(Near(o.MultiplyPoint({2.0f, 3.0f, -0.1f}), Vector3(1.0f, 1.0f, -1.0f)));
  EXPECT_TRUE(Near(o.MultiplyPoint({-2.0f, -1.0f, -100.0f}), Vector3(-1.0f, -1.0f, 1.0f)));
  EXPECT_TRUE(Near(o.MultiplyPoint({0.0f, 1.0f, -50.05f}), Vector3(0.0f, 0.0f, 0.0f)));
}

TEST(Matrix4x4, LookAtPlacesTheCameraLookingAtTheTarget) {
  // LookAt yields the camera's own placement in the world, not a view matrix. Looking along +z
  // needs no turn, so just the translation remains.
  const Matrix4x4 camera = Matrix4x4::LookAt({0.0f, 0.0f, -5.0f}, Vector3::Zero(), Vector3::Up());
  EXPECT_TRUE(MatrixNear(camera, Matrix4x4::Translate({0.0f, 0.0f, -5.0f}), 1e-6f));
  EXPECT_TRUE(Near(camera.MultiplyPoint3x4({0.0f, 0.0f, 5.0f}), Vector3::Zero()));

  const Matrix4x4 side = Matrix4x4::LookAt({1.0f, 2.0f, 3.0f}, {11.0f, 2.0f, 3.0f}, Vector3::Up());
  EXPECT_TRUE(Near(Vector3(side.GetColumn(2)), Vector3::Right()));
  EXPECT_TRUE(Near(Vector3(side.GetColumn(1)), Vector3::Up()));
  // The x axis is the cross product of up and forward, and Up x Right is Back in these left-handed
  // axes.
  EXPECT_TRUE(Near(Vector3(side.GetColumn(0)), Vector3::Back()));
  EXPECT_TRUE(Near(side.GetPosition(), Vector3(1.0f, 2.0f, 3.0f)));
  // The target seen from the camera sits straight ahead along the camera's +z.
  EXPECT_TRUE(Near(side.Inverse().MultiplyPoint3x4({11.0f, 2.0f, 3.0f}), Vector3(0.0f, 0.0f, 10.0f), 1e-5f));
}

TEST(Matrix4x4, DecomposesTrsIntoRotationAndScale) {
  for (const TrsCase& c : kTrsCases) {
    const Matrix4x4 trs = Matrix4x4::TRS(c.position, c.rotation, c.scale);
    const Vector3 scale = trs.LossyScale();
    const Quaternion rotation = trs.Rotation();
    // Rebuilding from the parts must give the same matrix even where the scale signs differ from
    // those put in.
    EXPECT_TRUE(MatrixNear(Matrix4x4::TRS(trs.GetPosition(), rotation, scale), trs, 1e-5f))
        << c.scale.ToString();
    // The lengths always come back; the sign goes into x exactly when the matrix mirrors.
    EXPECT_TRUE(Near(Vector3(std::fabs(scale.x), scale.y, scale.z),
                     Vector3(std::fabs(c.scale.x), std::fabs(c.scale.y), std::fabs(c.scale.z)), 1e-5f));
    // An odd number of negative factors mirrors. For (1, -3, 0.25) the product is -0.75, so the
    // scale reads back as (-1, 3, 0.25) and the rotation takes up a half turn about z. For (-0.5,
    // -0.5, 4) the product is 1 and the signs vanish into the rotation.
    const bool mirrors = c.scale.x * c.scale.y * c.scale.z < 0.0f;
    EXPECT_EQ(scale.x < 0.0f, mirrors) << c.scale.ToString();
    if (c.scale.y > 0.0f && c.scale.z > 0.0f) {
      // Positive y and z scales leave the rotation as it was built.
      EXPECT_TRUE(SameRotation(rotation, c.rotation)) << c.scale.ToString();
    }
  }
}

TEST(Matrix4x4, ProductsApplyTheRightHandSideFirst) {
  const Matrix4x4 move = Matrix4x4::Translate({0.0f, 0.0f, 10.0f});
  const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::AngleAxis(90.0f, Vector3::Up()));
  // Forward turns to (1, 0, 0) and then moves to (1, 0, 10). In the other order it moves to (0, 0,
  // 11) first and the turn swings that to (11, 0, 0).
  EXPECT_TRUE(Near((move * turn).MultiplyPoint(Vector3::Forward()), Vector3(1.0f, 0.0f, 10.0f)));
  EXPECT_TRUE(Near((turn * move).MultiplyPoint(Vector3::Forward()), Vector3(11.0f, 0.0f, 0.0f)));
  const Matrix4x4 projection = Matrix4x4::Perspective(70.0f, 1.0f, 0.5f, 50.0f);
  const Vector3 p(0.5f, -0.25f, -3.0f);
  // Moving p puts it at z = 7, behind the eye, where w is negative. The divide by w must still
  // give the same point for the product as for the two steps.
  EXPECT_TRUE(
      Near((projection * move).MultiplyPoint(p), projection.MultiplyPoint(move.MultiplyPoint(p)), 1e-5f));
  EXPECT_TRUE(Near(Matrix4x4::Rotate(Quaternion()).MultiplyVector(Vector3::Right()), Vector3::Right()));
}

}  // namespace pf_matrix4x4_test
