/*
 * Checks what colliders report about their shape in world space and when they take part in the
 * simulation. The first tests read bounds and closest points directly from freshly placed objects,
 * without running a frame. The later ones run frames and judge by where a falling object ends up,
 * which shows whether something was there to hit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class PhysicsColliderTest : public pftest::PhysicsTest {};

TEST_F(PhysicsColliderTest, BoundsAndClosestPointsFollowTheShapeAndItsTransform) {
  struct Case {
    const char* name;
    // Adds the collider to an object that is already placed and scaled, and returns it. The other
    // fields are in world space.
    std::function<engine::Collider*(GameObject*)> make;
    Vector3 boundsMin;
    Vector3 boundsMax;
    Vector3 query;
    Vector3 closest;
  };
  const Case cases[] = {
      {"box",
       [](GameObject* o) {
         auto* b = o->AddComponent<engine::BoxCollider>();
         // Scaled by 2 and moved by 2 along x, the centre (0, 1, 0) lands on (2, 2, 0) and the
         // half size becomes (2, 1, 1), which gives bounds from (0, 1, -1) to (4, 3, 1).
         b->SetSize(Vector3(2, 1, 1));
         b->SetCenter(Vector3(0, 1, 0));
         return b;
       },
       Vector3(0, 1, -1), Vector3(4, 3, 1), Vector3(10, 2, 0), Vector3(4, 2, 0)},
      {"sphere",
       [](GameObject* o) {
         auto* s = o->AddComponent<engine::SphereCollider>();
         s->SetRadius(0.5f);
         return s;
       },
       Vector3(1, -1, -1), Vector3(3, 1, 1), Vector3(2, 5, 0), Vector3(2, 1, 0)},
      {"capsule along x",
       [](GameObject* o) {
         auto* c = o->AddComponent<engine::CapsuleCollider>();
         // Scaled, the radius is 0.5 and the height 2. The height includes the round ends, so the
         // capsule reaches from x = 1 to x = 3.
         c->SetRadius(0.25f);
         c->SetHeight(1.0f);
         c->SetDirection(0);
         return c;
       },
       Vector3(1, -0.5f, -0.5f), Vector3(3, 0.5f, 0.5f), Vector3(10, 0, 0), Vector3(3, 0, 0)},
      {"convex cube mesh",
       [](GameObject* o) {
         auto* m = o->AddComponent<engine::MeshCollider>();
         m->SetPrimitive(engine::PrimitiveType::Cube);
         m->SetConvex(true);
         return m;
       },
       Vector3(1, -1, -1), Vector3(3, 1, 1), Vector3(2, 0, 5), Vector3(2, 0, 1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Scaled by 2 and placed at (2, 0, 0).
    GameObject* o = GameObject::Create(c.name);
    o->GetTransform().SetPosition(Vector3(2, 0, 0));
    o->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    engine::Collider* collider = c.make(o);
    engine::Bounds bounds = collider->GetBounds();
    EXPECT_EQ(bounds.Min(), c.boundsMin);
    EXPECT_EQ(bounds.Max(), c.boundsMax);
    Vector3 closest = collider->ClosestPoint(c.query);
    EXPECT_NEAR(closest.x, c.closest.x, 1e-4f);
    EXPECT_NEAR(closest.y, c.closest.y, 1e-4f);
    EXPECT_NEAR(closest.z, c.closest.z, 1e-4f);
    // A point inside is its own closest point.
    Vector3 inside = bounds.center;
    EXPECT_EQ(collider->ClosestPoint(inside), inside);
    // All cases stand at the same place, so each object goes before the next is made.
    engine::DestroyImmediate(o);
  }
}

TEST_F(PhysicsColliderTest, RotatedBoxesHaveWiderBounds) {
  GameObject* o = MakeBox("Diamond", Vector3(), Vector3(1, 1, 1));
  o->GetTransform().SetRotation(engine::Quaternion::Euler(0, 45, 0));
  engine::Bounds b = o->GetComponent<engine::BoxCollider>()->GetBounds();
  // Turned by 45 degrees, the unit box reaches out by half its diagonal, the root of 0.5 or about
  // 0.707. Its height along the turning axis stays the same.
  EXPECT_NEAR(b.extents.x, std::sqrt(0.5f), 1e-5f);
  EXPECT_NEAR(b.extents.y, 0.5f, 1e-5f);
}

TEST_F(PhysicsColliderTest, DisabledCollidersAndEmptyMeshesTakeNoPart) {
  GameObject* o = MakeBox("Off", Vector3(), Vector3(1, 1, 1));
  auto* box = o->GetComponent<engine::BoxCollider>();
  EXPECT_EQ(World().GetColliderCount(), 1u);
  box->SetEnabled(false);
  EXPECT_EQ(World().GetColliderCount(), 0u);
  EXPECT_EQ(box->GetAttachedRigidbody(), nullptr);
  GameObject* empty = GameObject::Create("Empty");
  empty->AddComponent<engine::MeshCollider>();  // no mesh: nothing to hit
  // The ball starts above both objects at the origin. Had the disabled box still held it, it would
  // rest at 0.5 + 0.2 = 0.7 instead of dropping below -1.
  GameObject* ball = MakeSphere("Ball", Vector3(0, 2, 0), 0.2f, 1.0f);
  RunFrames(60);
  EXPECT_LT(ball->GetTransform().GetPosition().y, -1.0f);
}

TEST_F(PhysicsColliderTest, ANonConvexMeshOnABodyIsUsedAsItsHull) {
  MakeGround();
  GameObject* o = GameObject::Create("Lump");
  o->GetTransform().SetPosition(Vector3(0, 1, 0));
  // Convex is left unset and the body comes after the collider, so the mesh has to become a hull
  // when the body is added.
  o->AddComponent<engine::MeshCollider>()->SetPrimitive(engine::PrimitiveType::Cube);
  o->AddComponent<engine::Rigidbody>();
  RunFrames(80);
  EXPECT_TRUE(GetLog().HasContaining(engine::LogLevel::Warning, "non-convex MeshCollider"));
  // A cube's hull is the cube itself, so it rests with its centre half a unit above the ground.
  EXPECT_NEAR(o->GetTransform().GetPosition().y, 0.5f, 0.03f);
}

}  // namespace
