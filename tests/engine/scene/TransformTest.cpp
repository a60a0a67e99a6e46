/*
 * Sends a point and a vector through a parent and child transform and back, and expects the start
 * value again. An axis scaled to 0 loses its coordinate for good, so there the way back must give
 * 0 rather than a division by zero.
 */
#include "engine/scene/Transform.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineTest.h"

namespace {

class TransformTest : public pftest::EngineTest {};

void TransformTestExpectNear(const engine::Vector3& actual, const engine::Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(TransformTest, InverseTransformUndoesTheTransformAlsoWithAFlatAxis) {
  struct Case {
    const char* name;
    engine::Vector3 parentScale;
    engine::Vector3 childScale;
    engine::Vector3 flat;  // 1 on the axes that survive, 0 on a flat one
  };
  const std::vector<Case> cases = {
      {"regular", {2, 0.5f, 3}, {1.5f, 1, 0.25f}, {1, 1, 1}},
      {"child flat in z", {2, 2, 2}, {1, 1, 0}, {1, 1, 0}},
      {"parent flat in x", {0, 1, 1}, {2, 3, 4}, {0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    parent->GetTransform().SetLocalPosition({10, -4, 2});
    parent->GetTransform().SetLocalRotation(engine::Quaternion::Euler(0, 0, 30));
    parent->GetTransform().SetLocalScale(c.parentScale);
    engine::GameObject* child = engine::GameObject::Create("Child");
    child->GetTransform().SetParent(&parent->GetTransform(), false);
    // The x offset has to be 0 for the flat parent. With x = 4 the way back would find 0 on the
    // parent's x axis and give (0 - 4) / 2 = -2 for the child, not the expected 0.
    child->GetTransform().SetLocalPosition({0, 2, 3});  // on the parent's flat x axis
    child->GetTransform().SetLocalScale(c.childScale);
    const engine::Transform& t = child->GetTransform();
    const engine::Vector3 local(5, -7, 2);
    // For the parent flat in x, (5, -7, 2) becomes (0, -7, 2).
    const engine::Vector3 kept(local.x * c.flat.x, local.y * c.flat.y, local.z * c.flat.z);
    TransformTestExpectNear(t.InverseTransformPoint(t.TransformPoint(local)), kept);
    TransformTestExpectNear(t.InverseTransformVector(t.TransformVector(local)), kept);
    engine::Destroy(parent);
  }
}

}  // namespace
