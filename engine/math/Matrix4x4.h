#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

/// A 4x4 float matrix acting on column vectors (M * v), so `A * B` applies B first. Storage is column-major:
/// element (row, col) is m[col * 4 + row], and m[12], m[13], m[14] hold the translation. Default-constructed
/// it is all zeros: start from Identity().
struct Matrix4x4 {
  /// Column-major elements: m[col * 4 + row].
  float m[16] = {};

  /// The all-zero matrix.
  constexpr Matrix4x4() = default;
  /// The matrix with the given columns.
  constexpr Matrix4x4(Vector4 column0, Vector4 column1, Vector4 column2, Vector4 column3)
      : m{column0.x, column0.y, column0.z, column0.w, column1.x, column1.y, column1.z, column1.w,
          column2.x, column2.y, column2.z, column2.w, column3.x, column3.y, column3.z, column3.w} {}

  /// The identity matrix.
  static constexpr Matrix4x4 Identity() {
    return {{1.0f, 0.0f, 0.0f, 0.0f},
            {0.0f, 1.0f, 0.0f, 0.0f},
            {0.0f, 0.0f, 1.0f, 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
  }
  /// The all-zero matrix.
  static constexpr Matrix4x4 Zero() { return {}; }

  /// Translation, then rotation, then scale as one matrix: T * R * S (a point is scaled first, then rotated,
  /// then moved). The rotation is normalised first.
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  /// A translation by `offset`.
  static Matrix4x4 Translate(Vector3 offset);
  /// A rotation by `rotation`, normalised first (a zero quaternion gives the identity).
  static Matrix4x4 Rotate(Quaternion rotation);
  /// A scale by `scale` along x, y and z.
  static Matrix4x4 Scale(Vector3 scale);
  /// A perspective projection in the OpenGL convention for a right-handed eye space that looks along -z:
  /// points at eye z = -near map to clip depth -1 and at z = -far to +1 (after the divide by w = -z).
  /// `fovYDegrees` is the full vertical field of view, `aspect` is width / height, `near` and `far` are
  /// positive distances. The engine's cameras look along +z, so the renderer's view matrix flips z first.
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float near, float far);
  /// An orthographic projection in the same convention: x in [left, right] and y in [bottom, top] map to
  /// [-1, 1], eye z = -near to depth -1 and z = -far to +1.
  static Matrix4x4 Ortho(float left, float right, float bottom, float top, float near, float far);
  /// The camera-to-world matrix of a camera at `eye` looking at `target` with its up as close to `up` as
  /// possible: TRS(eye, Quaternion::LookRotation(target - eye, up), One). Its z axis points at the target.
  static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);

  /// The inverse; a singular (or numerically singular) matrix gives Zero(). Computed in double precision
  /// with partial pivoting.
  Matrix4x4 Inverse() const;
  /// Rows and columns swapped.
  Matrix4x4 Transpose() const;

  /// Element at (row, col), both in [0, 3].
  constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }
  /// Element at (row, col), writable.
  constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
  /// Column `index` in [0, 3].
  constexpr Vector4 GetColumn(int index) const {
    return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
  }
  /// Row `index` in [0, 3].
  constexpr Vector4 GetRow(int index) const { return {m[index], m[4 + index], m[8 + index], m[12 + index]}; }
  /// Replaces column `index` in [0, 3].
  constexpr void SetColumn(int index, Vector4 column) {
    for (int row = 0; row < 4; ++row) {
      m[index * 4 + row] = column[row];
    }
  }
  /// Replaces row `index` in [0, 3].
  constexpr void SetRow(int index, Vector4 row) {
    for (int col = 0; col < 4; ++col) {
      m[col * 4 + index] = row[col];
    }
  }
  /// The translation: column 3's x, y, z.
  constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
  /// The rotation of a TRS matrix, from the directions of its y and z columns (scale removed). A mirroring
  /// matrix (negative determinant) is read as the rotation with its x axis flipped, matching LossyScale.
  /// Degenerate columns fall back as Quaternion::LookRotation does.
  Quaternion Rotation() const;
  /// The scale of a TRS matrix: the lengths of its first three columns, x negated when the matrix mirrors.
  /// Exact only without skew; TRS(GetPosition(), Rotation(), LossyScale()) rebuilds such a matrix.
  Vector3 LossyScale() const;

  /// `point` transformed as a point (w = 1) with the perspective divide by the resulting w; a w of 0 gives
  /// infinities or NaN, as float division does.
  constexpr Vector3 MultiplyPoint(Vector3 point) const {
    const Vector4 r = *this * Vector4(point, 1.0f);
    return Vector3(r.x, r.y, r.z) / r.w;
  }
  /// `point` transformed by the top three rows only (an affine transform: no divide). Faster than
  /// MultiplyPoint for TRS matrices.
  constexpr Vector3 MultiplyPoint3x4(Vector3 point) const {
    return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
            m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
            m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
  }
  /// `direction` transformed by the upper 3x3 only (w = 0: translation ignored).
  constexpr Vector3 MultiplyVector(Vector3 direction) const {
    return {m[0] * direction.x + m[4] * direction.y + m[8] * direction.z,
            m[1] * direction.x + m[5] * direction.y + m[9] * direction.z,
            m[2] * direction.x + m[6] * direction.y + m[10] * direction.z};
  }

  /// Matrix product: `a * b` applies `b` first.
  friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 product;
    for (int col = 0; col < 4; ++col) {
      for (int row = 0; row < 4; ++row) {
        float sum = 0.0f;
        for (int k = 0; k < 4; ++k) {
          sum += a.m[k * 4 + row] * b.m[col * 4 + k];
        }
        product.m[col * 4 + row] = sum;
      }
    }
    return product;
  }
  /// Matrix times column vector.
  friend constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
  }
  /// Approximate: true when every pair of columns compares equal as Vector4 (squared distance below 1e-10).
  friend constexpr bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int col = 0; col < 4; ++col) {
      if (a.GetColumn(col) != b.GetColumn(col)) {
        return false;
      }
    }
    return true;
  }
  /// Not operator==.
  friend constexpr bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

  /// Four rows, each "(a, b, c, d)" with five decimals, separated by newlines.
  std::string ToString() const;
};

}  // namespace engine
