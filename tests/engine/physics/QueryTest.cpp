/*
 * Checks rays, shape casts and overlap tests against a fixed row of boxes whose hits can be worked
 * out by hand. Unit boxes at x = 2, 4, 6 and 8 have their near faces at 1.5, 3.5, 5.5 and 7.5, and
 * the expected distances follow from these. Most tests turn the hits into a string of object
 * names, which checks the selection and the order at once. Apart from one test that first runs a
 * frame, the queries are made without any step having been run by the test.
 */
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsTestFixture.h"

namespace {

using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggerInteraction;
using engine::RaycastHit;
using engine::Vector3;

/// A row of unit boxes along +x at x = 2, 4, 6 and 8 (the one at 4 a trigger, the one at 6 on
/// layer 1), with the query origin at 0.
class PhysicsQueryTest : public pftest::PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    MakeBox("A", Vector3(2, 0, 0), Vector3::One());
    MakeBox("Trigger", Vector3(4, 0, 0), Vector3::One())
        ->GetComponent<engine::BoxCollider>()
        ->SetIsTrigger(true);
    MakeBox("OnLayer1", Vector3(6, 0, 0), Vector3::One())->SetLayer(1);
    // The only box in the row with a body. Gravity is off so that it stays in line when a test
    // runs frames.
    MakeBox("D", Vector3(8, 0, 0), Vector3::One(), 1.0f)
        ->GetComponent<engine::Rigidbody>()
        ->SetUseGravity(false);
  }
  // Keeps the order of the hits, so comparing the result also checks sorting.
  static std::string Names(const std::vector<RaycastHit>& hits) {
    std::string out;
    for (const RaycastHit& h : hits) {
      out += (out.empty() ? "" : " ") + h.collider->GetGameObject().GetName();
    }
    return out;
  }
};

TEST_F(PhysicsQueryTest, RaycastAllReturnsEveryHitByDistance) {
  struct Case {
    const char* name;
    // A mask has one bit per layer: LayerMask(1) is bit 0 and selects layer 0, not layer 1.
    LayerMask mask;
    QueryTriggerInteraction triggers;
    float maxDistance;
    const char* expected;
  };
  const Case cases[] = {
      {"all", Physics::kAllLayers, QueryTriggerInteraction::UseGlobal, engine::Mathf::Infinity,
       "A Trigger OnLayer1 D"},
      {"no triggers", Physics::kAllLayers, QueryTriggerInteraction::Ignore, engine::Mathf::Infinity,
       "A OnLayer1 D"},
      {"layer 0 only", LayerMask(1), QueryTriggerInteraction::Collide, engine::Mathf::Infinity,
       "A Trigger D"},
      {"short", Physics::kAllLayers, QueryTriggerInteraction::Collide, 5.0f, "A Trigger"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction has length 3 on purpose, while maxDistance is in metres. In the "short" case 5
    // m reaches the trigger's face at 3.5 but not the next one at 5.5; scaled by the direction it
    // would be 15 m and reach all four.
    std::vector<RaycastHit> hits =
        Physics::RaycastAll(Vector3(0, 0, 0), Vector3(3, 0, 0), c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(Names(hits), c.expected);
    for (size_t i = 1; i < hits.size(); ++i) {
      EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    }
  }
  std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3(0, 0, 0), Vector3(1, 0, 0));
  ASSERT_FALSE(hits.empty());
  // The box at x = 2 is 1 m wide, so its near face is at 2 - 0.5 = 1.5, and the normal points back
  // at the origin of the ray.
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-3f);
  // The first box has no body, so the hit carries none. The last one has, and its hit's transform
  // is that of the body.
  EXPECT_TRUE(hits[0].rigidbody.IsEmpty());
  EXPECT_EQ(hits.back().rigidbody.Get(), hits.back().collider->GetAttachedRigidbody());
  EXPECT_EQ(hits.back().transform.Get(), &hits.back().rigidbody->GetTransform());
}

TEST_F(PhysicsQueryTest, TheGlobalSwitchDecidesForUseGlobal) {
  // The first query leaves the trigger setting out and follows the switch; the second asks for
  // Collide, which overrides it. The 5 m range keeps the two farther boxes out of both results.
  Physics::SetQueriesHitTriggers(false);
  EXPECT_EQ(Names(Physics::RaycastAll(Vector3(), Vector3(1, 0, 0), 5.0f, Physics::kAllLayers)), "A");
  EXPECT_EQ(Names(Physics::RaycastAll(Vector3(), Vector3(1, 0, 0), 5.0f, Physics::kAllLayers,
                                      QueryTriggerInteraction::Collide)),
            "A Trigger");
}

TEST_F(PhysicsQueryTest, RaycastGivesTheNearestAndNonAllocKeepsTheNearest) {
  RaycastHit hit;
  // Cast from the far end, so the nearest box is the last of the row, with its face at 8.5.
  ASSERT_TRUE(Physics::Raycast(Vector3(10, 0, 0), Vector3(-1, 0, 0), hit, 100.0f, Physics::kAllLayers));
  EXPECT_EQ(hit.collider->GetGameObject().GetName(), "D");
  EXPECT_FALSE(Physics::Raycast(Vector3(0, 5, 0), Vector3(1, 0, 0)));
  EXPECT_FALSE(Physics::Raycast(Vector3(), Vector3(), 10.0f));  // no direction, no hit
  // Four boxes lie on the ray but there is room for two. The call returns the number stored, and
  // the second entry shows that the nearest hits are kept, in order.
  RaycastHit two[2];
  EXPECT_EQ(Physics::RaycastNonAlloc(Vector3(), Vector3(1, 0, 0), two, 100.0f, Physics::kAllLayers), 2);
  EXPECT_EQ(two[1].collider->GetGameObject().GetName(), "Trigger");
}

TEST_F(PhysicsQueryTest, ShapeCastsReportDistanceTravelled) {
  // A sphere of radius 0.25 from x = 0 touches the first box (face at 1.5) after 1.25 m.
  std::vector<RaycastHit> hits =
      Physics::SphereCastAll(Vector3(), 0.25f, Vector3(1, 0, 0), 20.0f, Physics::kAllLayers);
  EXPECT_EQ(Names(hits), "A Trigger OnLayer1 D");
  ASSERT_EQ(hits.size(), 4u);
  EXPECT_NEAR(hits[0].distance, 1.25f, 0.01f);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 0.01f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 0.01f);
  // The distance is how far the centre travels: the last face at 7.5 less the radius 0.25.
  EXPECT_NEAR(hits[3].distance, 7.25f, 0.01f);
  // A box half 0.5 wide reaches the first face after 1 m; a capsule lying across the path after
  // 1.25 m.
  hits = Physics::BoxCastAll(Vector3(), Vector3(0.5f, 0.1f, 0.1f), Vector3(1, 0, 0),
                             engine::Quaternion::Identity(), 20.0f, Physics::kAllLayers,
                             QueryTriggerInteraction::Ignore);
  EXPECT_EQ(Names(hits), "A OnLayer1 D");
  ASSERT_FALSE(hits.empty());
  EXPECT_NEAR(hits[0].distance, 1.0f, 0.01f);
  // The 3 m range stops just short of the trigger, which the capsule would touch after 3.5 - 0.25
  // = 3.25 m.
  hits = Physics::CapsuleCastAll(Vector3(0, 0, -0.3f), Vector3(0, 0, 0.3f), 0.25f, Vector3(1, 0, 0), 3.0f,
                                 Physics::kAllLayers);
  EXPECT_EQ(Names(hits), "A");
  ASSERT_FALSE(hits.empty());
  EXPECT_NEAR(hits[0].distance, 1.25f, 0.01f);
}

TEST_F(PhysicsQueryTest, ACastStartingInsideReportsDistanceZeroAgainstTheCast) {
  // The sphere covers x from 1.9 to 2.5 and so starts inside the first box, which ends at 2.5.
  // With no surface crossed, the normal is the reversed cast direction. The trigger is still 1 m
  // ahead and reports an ordinary distance.
  std::vector<RaycastHit> hits =
      Physics::SphereCastAll(Vector3(2.2f, 0, 0), 0.3f, Vector3(1, 0, 0), 3.0f, Physics::kAllLayers);
  // Stops the test on a mismatch, since the lines below index both hits.
  ASSERT_EQ(Names(hits), "A Trigger");
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-5f);
  EXPECT_NEAR(hits[0].point.x, 2.2f, 0.6f);  // somewhere in the overlap
  EXPECT_GT(hits[1].distance, 0.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::BoxCast(Vector3(8, 0, 0), Vector3(0.2f, 0.2f, 0.2f), Vector3(0, 1, 0), hit,
                               engine::Quaternion::Identity(), 1.0f, Physics::kAllLayers));
  EXPECT_EQ(hit.collider->GetGameObject().GetName(), "D");
  EXPECT_EQ(hit.distance, 0.0f);
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsTouchingColliders) {
  // The sphere spans x from 1.4 to 4.6: it overlaps the boxes ending at 2.5 and starting at 3.5,
  // but not the one starting at 5.5.
  std::vector<engine::Collider*> found = Physics::OverlapSphere(Vector3(3, 0, 0), 1.6f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->GetGameObject().GetName(), "A");
  EXPECT_EQ(found[1]->GetGameObject().GetName(), "Trigger");
  EXPECT_EQ(
      Physics::OverlapSphere(Vector3(3, 0, 0), 1.6f, Physics::kAllLayers, QueryTriggerInteraction::Ignore)
          .size(),
      1u);
  EXPECT_TRUE(Physics::CheckSphere(Vector3(6, 0.4f, 0), 0.2f, Physics::kAllLayers));
  // Same sphere, but this mask selects layer 0 and the box is on layer 1.
  EXPECT_FALSE(Physics::CheckSphere(Vector3(6, 0.4f, 0), 0.2f, LayerMask(1)));
  EXPECT_FALSE(Physics::CheckSphere(Vector3(5, 3, 0), 0.5f));
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsMovedSinceTheLastStep) {
  // Gives the world one step with the old positions. No frame runs after this, so the queries
  // below must pick up the move and the disabled collider by themselves.
  RunFrames(1);
  engine::GameObject* a = nullptr;
  for (engine::Collider* c : Physics::OverlapSphere(Vector3(2, 0, 0), 0.1f)) {
    a = &c->GetGameObject();
  }
  ASSERT_NE(a, nullptr);
  a->GetTransform().SetPosition(Vector3(2, 10, 0));
  EXPECT_FALSE(Physics::CheckSphere(Vector3(2, 0, 0), 0.1f));
  EXPECT_TRUE(Physics::CheckSphere(Vector3(2, 10, 0), 0.1f));
  a->GetComponent<engine::BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Physics::CheckSphere(Vector3(2, 10, 0), 0.1f));
}

TEST_F(PhysicsQueryTest, RaysHitMeshColliders) {
  engine::GameObject* ramp = engine::GameObject::Create("Ramp");
  ramp->GetTransform().SetPosition(Vector3(0, 0, 10));
  ramp->GetTransform().SetLocalScale(Vector3(2, 2, 2));
  auto* mesh = ramp->AddComponent<engine::MeshCollider>();
  mesh->SetPrimitive(engine::PrimitiveType::Wedge);
  RaycastHit hit;
  // The slope of the scaled wedge rises from y = -1 at z = 9 to y = 1 at z = 11: at height 0 it
  // is at z = 10.
  ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 0), Vector3(0, 0, 1), hit, 100.0f));
  EXPECT_EQ(hit.collider.Get(), mesh);
  EXPECT_NEAR(hit.point.z, 10.0f, 1e-3f);
  // A slope of 45 degrees facing up and towards the ray has the normal (0, 0.707, -0.707).
  EXPECT_NEAR(hit.normal.y, std::sqrt(0.5f), 1e-3f);
  EXPECT_NEAR(hit.normal.z, -std::sqrt(0.5f), 1e-3f);
}

}  // namespace
