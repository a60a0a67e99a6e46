#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/physics/NullPhysicsBackend.h"
#include "engine/physics/PhysicsId.h"
#include "engine/physics/bullet/BulletPhysicsBackend.h"

namespace {

using engine::IPhysicsBackend;
using engine::PhysicsJointId;
using engine::PhysicsObjectId;
using engine::Quaternion;
using engine::Vector3;

// Objects and joints are told apart by type: neither id converts into the other, nor does a bare
// number into either.
static_assert(!std::is_convertible_v<PhysicsObjectId, PhysicsJointId>);
static_assert(!std::is_convertible_v<PhysicsJointId, PhysicsObjectId>);
static_assert(!std::is_constructible_v<PhysicsJointId, PhysicsObjectId>);
static_assert(!std::is_constructible_v<PhysicsObjectId, PhysicsJointId>);
static_assert(!std::is_convertible_v<uint32_t, PhysicsObjectId>);
static_assert(!std::is_convertible_v<uint32_t, PhysicsJointId>);

engine::PhysicsObjectDesc PhysicsIdBody(const Vector3& position) {
  engine::PhysicsObjectDesc desc;
  desc.type = engine::PhysicsBodyType::Dynamic;
  desc.position = position;
  engine::PhysicsShape shape;
  shape.type = engine::PhysicsShapeType::Sphere;
  shape.radius = 0.5f;
  desc.shapes.push_back(shape);
  desc.body.useGravity = false;
  return desc;
}

engine::PhysicsJointDesc PhysicsIdJoint(PhysicsObjectId a, PhysicsObjectId b) {
  engine::PhysicsJointDesc desc;
  desc.bodyA = a;
  desc.bodyB = b;
  desc.anchorB = Vector3(0, 2, 0);
  return desc;
}

template <typename Backend>
class PhysicsIdTest : public ::testing::Test {
 protected:
  std::unique_ptr<IPhysicsBackend> m_backend = std::make_unique<Backend>();
};

using PhysicsIdBackends = ::testing::Types<engine::BulletPhysicsBackend, engine::NullPhysicsBackend>;
TYPED_TEST_SUITE(PhysicsIdTest, PhysicsIdBackends);

// An object is destroyed and a new one takes its slot: every call through the old id leaves the
// new object as it is and answers "none", and destroying through it frees nothing.
TYPED_TEST(PhysicsIdTest, AStaleObjectIdAddressesNothingOnceItsSlotIsReused) {
  IPhysicsBackend& backend = *this->m_backend;
  struct Case {
    const char* name;
    std::function<void(IPhysicsBackend&, PhysicsObjectId)> call;
  };
  const Case cases[] = {
      {"SetPose", [](IPhysicsBackend& b,
                     PhysicsObjectId id) { b.SetPose(id, Vector3(9, 9, 9), Quaternion::Identity()); }},
      {"MoveKinematic",
       [](IPhysicsBackend& b, PhysicsObjectId id) {
         b.MoveKinematic(id, Vector3(9, 9, 9), Quaternion::Identity());
       }},
      {"SetVelocity", [](IPhysicsBackend& b, PhysicsObjectId id) { b.SetVelocity(id, Vector3(5, 0, 0)); }},
      {"SetAngularVelocity",
       [](IPhysicsBackend& b, PhysicsObjectId id) { b.SetAngularVelocity(id, Vector3(0, 5, 0)); }},
      {"Sleep", [](IPhysicsBackend& b, PhysicsObjectId id) { b.Sleep(id); }},
      {"RebuildObject",
       [](IPhysicsBackend& b, PhysicsObjectId id) { b.RebuildObject(id, PhysicsIdBody(Vector3(9, 9, 9))); }},
      {"SetBodyParams",
       [](IPhysicsBackend& b, PhysicsObjectId id) {
         engine::PhysicsBodyParams params;
         params.useGravity = true;
         b.SetBodyParams(id, params);
       }},
      {"DestroyObject", [](IPhysicsBackend& b, PhysicsObjectId id) { b.DestroyObject(id); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PhysicsObjectId old = backend.CreateObject(PhysicsIdBody(Vector3(1, 2, 3)));
    backend.DestroyObject(old);
    const PhysicsObjectId now = backend.CreateObject(PhysicsIdBody(Vector3(-4, 5, 6)));
    ASSERT_EQ(now.index, old.index) << "the freed slot is reused";
    ASSERT_NE(now.generation, old.generation);
    backend.SetVelocity(now, Vector3(0, 1, 0));

    c.call(backend, old);
    engine::PhysicsStepResult result;
    backend.Step(0.02f, result);

    Vector3 position(7, 7, 7);
    Quaternion rotation(0, 0, 0, 0);
    backend.GetPose(old, position, rotation);
    EXPECT_EQ(position, Vector3(7, 7, 7)) << "a stale id leaves the outputs as they were";
    EXPECT_EQ(backend.GetVelocity(old), Vector3());
    EXPECT_EQ(backend.GetAngularVelocity(old), Vector3());
    EXPECT_FALSE(backend.IsSleeping(old));

    backend.GetPose(now, position, rotation);
    EXPECT_NEAR(position.x, -4.0f, 1e-4f);
    EXPECT_NEAR(position.z, 6.0f, 1e-4f);
    EXPECT_NEAR(backend.GetVelocity(now).y, 1.0f, 1e-4f);
    EXPECT_EQ(backend.GetAngularVelocity(now), Vector3());
    EXPECT_FALSE(backend.IsSleeping(now));
    // The slot is still taken: the next object gets another.
    const PhysicsObjectId next = backend.CreateObject(PhysicsIdBody(Vector3()));
    EXPECT_NE(next.index, now.index);
    backend.DestroyObject(next);
    backend.DestroyObject(now);
  }
}

// A joint is destroyed and a new one takes its slot: updating or destroying through the old id
// leaves the new joint in place.
TYPED_TEST(PhysicsIdTest, AStaleJointIdAddressesNothingOnceItsSlotIsReused) {
  IPhysicsBackend& backend = *this->m_backend;
  const PhysicsObjectId a = backend.CreateObject(PhysicsIdBody(Vector3(0, 0, 0)));
  const PhysicsObjectId b = backend.CreateObject(PhysicsIdBody(Vector3(0, 2, 0)));
  const PhysicsJointId old = backend.CreateJoint(PhysicsIdJoint(a, b));
  backend.DestroyJoint(old);
  const PhysicsJointId now = backend.CreateJoint(PhysicsIdJoint(a, b));
  ASSERT_EQ(now.index, old.index);
  ASSERT_NE(now.generation, old.generation);

  engine::PhysicsJointDesc loose = PhysicsIdJoint(a, b);
  for (auto& axis : loose.linear) {
    axis.motion = engine::JointMotion::Free;
  }
  backend.UpdateJoint(old, loose);
  backend.DestroyJoint(old);
  // The new joint still holds: pulled apart, the bodies move together.
  backend.SetVelocity(a, Vector3(3, 0, 0));
  engine::PhysicsStepResult result;
  for (int i = 0; i < 10; ++i) {
    backend.Step(0.02f, result);
  }
  if (std::is_same_v<TypeParam, engine::BulletPhysicsBackend>) {
    EXPECT_GT(backend.GetVelocity(b).x, 0.5f) << "the joint carried b along";
  }
  // Its slot is still taken.
  const PhysicsJointId next = backend.CreateJoint(PhysicsIdJoint(a, b));
  EXPECT_NE(next.index, now.index);
  EXPECT_TRUE(PhysicsJointId{}.IsNull());
  EXPECT_TRUE(PhysicsObjectId{}.IsNull());
}

}  // namespace
