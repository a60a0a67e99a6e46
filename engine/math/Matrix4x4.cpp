/*
 * Builds affine and projection matrices and takes them apart again. Rotate turns a quaternion into
 * the upper 3x3, TRS scales its columns and sets the translation, and Translate, Scale and LookAt
 * are TRS with neutral arguments for what they leave out. Perspective and Ortho write their
 * clip-space terms directly. Rotation and LossyScale read a TRS matrix back and must agree on
 * which axis carries a mirror.
 */
#include "engine/math/Matrix4x4.h"

#include <algorithm>
#include <utility>

#include "engine/math/MathFormat.h"

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
  Matrix4x4 result = Rotate(rotation);
  // Scaling column `col` multiplies by S on the right, so scale acts before rotation: (2, 1, 1)
  // stretches only column 0.
  for (int col = 0; col < 3; ++col) {
    for (int row = 0; row < 3; ++row) {
      result(row, col) *= scale[col];
    }
  }
  result.SetColumn(3, Vector4(position, 1.0f));
  return result;
}

Matrix4x4 Matrix4x4::Translate(Vector3 offset) {
  return TRS(offset, Quaternion::Identity(), Vector3::One());
}

Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
  // The products below give a pure rotation only at unit length. For a quarter turn about z, zz
  // and wz are both 0.5, so column 0 becomes (0, 1, 0).
  const Quaternion q = rotation.Normalized();
  const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  Matrix4x4 result = Identity();
  result(0, 0) = 1.0f - 2.0f * (yy + zz);
  result(0, 1) = 2.0f * (xy - wz);
  result(0, 2) = 2.0f * (xz + wy);
  result(1, 0) = 2.0f * (xy + wz);
  result(1, 1) = 1.0f - 2.0f * (xx + zz);
  result(1, 2) = 2.0f * (yz - wx);
  result(2, 0) = 2.0f * (xz - wy);
  result(2, 1) = 2.0f * (yz + wx);
  result(2, 2) = 1.0f - 2.0f * (xx + yy);
  return result;
}

Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
  return TRS(Vector3::Zero(), Quaternion::Identity(), scale);
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float near, float far) {
  const float focal = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  // Starts from zeros, not Identity(): element (3, 3) must stay 0 for w to be exactly -z.
  Matrix4x4 result;
  result(0, 0) = focal / aspect;
  result(1, 1) = focal;
  // With near 1 and far 3 these two terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3
  // gives 3 / 3 = 1.
  result(2, 2) = (far + near) / (near - far);
  result(2, 3) = 2.0f * far * near / (near - far);
  result(3, 2) = -1.0f;
  return result;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float near, float far) {
  Matrix4x4 result = Identity();
  result(0, 0) = 2.0f / (right - left);
  result(1, 1) = 2.0f / (top - bottom);
  result(2, 2) = -2.0f / (far - near);
  result(0, 3) = -(right + left) / (right - left);
  result(1, 3) = -(top + bottom) / (top - bottom);
  result(2, 3) = -(far + near) / (far - near);
  return result;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
  return TRS(eye, Quaternion::LookRotation(target - eye, up), Vector3::One());
}

Matrix4x4 Matrix4x4::Inverse() const {
  // Gauss-Jordan elimination on [M | I] in double: float input is exact there, and the extra digits keep
  // ill-conditioned but valid transforms (tiny scales far from the origin) invertible.
  double work[4][8];
  double largest = 0.0;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      work[row][col] = (*this)(row, col);
      work[row][col + 4] = row == col ? 1.0 : 0.0;
      largest = std::max(largest, std::fabs(work[row][col]));
    }
  }
  // A pivot this small relative to the matrix is rounding noise left from an exactly singular matrix.
  const double singular = largest * 1e-14;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row) {
      if (std::fabs(work[row][col]) > std::fabs(work[pivot][col])) {
        pivot = row;
      }
    }
    // Written as a negated `>` so that a NaN pivot, or an all-zero matrix with its threshold of 0,
    // also ends here.
    if (!(std::fabs(work[pivot][col]) > singular)) {
      return Zero();
    }
    // Swaps all eight entries, so the right half records the row exchange and nothing needs
    // reordering at the end.
    std::swap(work[pivot], work[col]);
    const double scale = 1.0 / work[col][col];
    for (double& value : work[col]) {
      value *= scale;
    }
    for (int row = 0; row < 4; ++row) {
      if (row == col) {
        continue;
      }
      // Copied first, because the loop overwrites this element when k reaches `col`.
      const double factor = work[row][col];
      for (int k = 0; k < 8; ++k) {
        work[row][k] -= factor * work[col][k];
      }
    }
  }
  Matrix4x4 inverse;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      inverse(row, col) = static_cast<float>(work[row][col + 4]);
    }
  }
  return inverse;
}

Matrix4x4 Matrix4x4::Transpose() const {
  Matrix4x4 result;
  for (int i = 0; i < 4; ++i) {
    result.SetRow(i, GetColumn(i));
  }
  return result;
}

Quaternion Matrix4x4::Rotation() const {
  // The z and y columns fix the rotation; x follows from them, which is also how a mirror is read.
  return Quaternion::LookRotation(Vector3(GetColumn(2)), Vector3(GetColumn(1)));
}

Vector3 Matrix4x4::LossyScale() const {
  const Vector3 x(GetColumn(0));
  const Vector3 y(GetColumn(1));
  const Vector3 z(GetColumn(2));
  // The triple product is the determinant of the upper 3x3. The sign always goes to x: a scale of
  // (1, -2, 1) reads back as (-1, 2, 1), and two negative scales cancel into a rotation.
  const float mirror = Vector3::Dot(x, Vector3::Cross(y, z)) < 0.0f ? -1.0f : 1.0f;
  return {mirror * x.Magnitude(), y.Magnitude(), z.Magnitude()};
}

std::string Matrix4x4::ToString() const {
  std::string text;
  for (int row = 0; row < 4; ++row) {
    const Vector4 r = GetRow(row);
    if (row > 0) {
      text += '\n';
    }
    text += MathFormat::Tuple({r.x, r.y, r.z, r.w}, 5);
  }
  return text;
}

}  // namespace engine
