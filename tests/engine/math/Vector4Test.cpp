/*
 * Checks the four-component vector: conversion to and from Vector3, indexed access, and operations
 * that must count w as a full fourth component.
 */
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestSupport.h"

namespace pf_vector4_test {

using engine::Vector3;
using engine::Vector4;
using pf_math_test::Near;

TEST(Vector4, ConversionsKeepTheRightComponents) {
  EXPECT_TRUE(Near(Vector4(Vector3(1.0f, 2.0f, 3.0f), 1.0f), Vector4(1.0f, 2.0f, 3.0f, 1.0f)));
  // Without an explicit w the conversion fills in 0.
  EXPECT_TRUE(Near(Vector4(Vector3(1.0f, 2.0f, 3.0f)), Vector4(1.0f, 2.0f, 3.0f, 0.0f)));
  EXPECT_TRUE(Near(static_cast<Vector3>(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), Vector3(1.0f, 2.0f, 3.0f)));
  Vector4 v(1.0f, 2.0f, 3.0f, 4.0f);
  // Writing through the index must reach the named member, so element 3 and w are the same
  // storage.
  v[3] = 9.0f;
  EXPECT_EQ(v.w, 9.0f);
  EXPECT_EQ(v[2], 3.0f);
}

TEST(Vector4, FourDimensionalOperations) {
  EXPECT_FLOAT_EQ(Vector4(1.0f, 1.0f, 1.0f, 1.0f).Magnitude(), 2.0f);
  EXPECT_TRUE(Near(Vector4(0.0f, 0.0f, 0.0f, 2.0f).Normalized(), Vector4(0.0f, 0.0f, 0.0f, 1.0f)));
  // A length of 1e-6 is too short to give a direction, so the result is exactly zero, not a unit
  // vector.
  EXPECT_EQ(Vector4(0.0f, 1e-6f, 0.0f, 0.0f).Normalized().SqrMagnitude(), 0.0f);
  EXPECT_TRUE(Near(Vector4::MoveTowards(Vector4::Zero(), Vector4(0.0f, 0.0f, 0.0f, 10.0f), 2.0f),
                   Vector4(0.0f, 0.0f, 0.0f, 2.0f)));
  // Dot 12 over squared length 9, times 3, gives 4.
  EXPECT_TRUE(Near(Vector4::Project(Vector4(1.0f, 2.0f, 3.0f, 4.0f), Vector4(0.0f, 0.0f, 0.0f, 3.0f)),
                   Vector4(0.0f, 0.0f, 0.0f, 4.0f)));
  EXPECT_FLOAT_EQ(Vector4::Dot(Vector4(1.0f, 2.0f, 3.0f, 4.0f), Vector4::One()), 10.0f);
  EXPECT_EQ(Vector4(1.0f, 2.0f, 3.0f, -4.0f).ToString(), "(1.00, 2.00, 3.00, -4.00)");
}

}  // namespace pf_vector4_test
