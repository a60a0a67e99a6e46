/*
 * Checks the physics helpers: ray, capsule and box casts that fill a caller's list with hits
 * sorted by distance, the sort itself, and the reset of a rigid body. The cast tests place named
 * shapes, cast into them and compare the names in order, so a missing, extra or misplaced hit
 * shows at once. Several start with a list that already holds entries, because a cast has to
 * replace its contents rather than append. Expected distances run to the surface of a shape, not
 * to its centre.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/HelperFunctions.h"
#include "tests/support/PhysicsSceneTest.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::RaycastHit;
using engine::Vector3;
using helperkit::HelperFunctions;

class HelperFunctionsPhysicsTest : public pftest::PhysicsSceneTest {
 protected:
  /// Names of the hit objects, in order.
  static std::vector<std::string> Names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) {
      // Entries left over from Prefilled have no collider, so they would show up as "?" in the
      // comparison.
      names.push_back(hit.collider.Get() != nullptr ? hit.collider->GetGameObject().GetName() : "?");
    }
    return names;
  }
  /// A list that already holds a hit, so a cast must clear it first.
  static std::vector<RaycastHit> Prefilled() { return std::vector<RaycastHit>(3); }
  static engine::LayerMask DefaultOnly() { return engine::LayerMask::GetMask({"Default"}); }
};

TEST_F(HelperFunctionsPhysicsTest, ARayReportsItsHitsNearestFirstWithinDistanceAndMask) {
  // Created out of order, so creation order cannot pass for sorted order.
  MakeSphere("Far", Vector3(8, 0, 0), 0.5f);
  MakeSphere("Near", Vector3(2, 0, 0), 0.5f);
  MakeSphere("Middle", Vector3(5, 0, 0), 0.5f);
  MakeSphere("OtherLayer", Vector3(3.5f, 0, 0), 0.5f)->SetLayer(Layer("Ragdoll"));
  MakeSphere("Aside", Vector3(5, 3, 0), 0.5f);

  std::vector<RaycastHit> hits = Prefilled();
  EXPECT_EQ(HelperFunctions::RaycastAllSorted(Vector3::Zero(), Vector3::Right(), 20.0f, hits, DefaultOnly()),
            3);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "Middle", "Far"}));
  // Centre minus radius: 2 - 0.5 = 1.5, and 8 - 0.5 = 7.5 for the last.
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hits[2].distance, 7.5f, 1e-3f);

  // Within 6 m the ray meets Middle at 4.5 m but not Far at 7.5 m.
  EXPECT_EQ(HelperFunctions::RaycastAllSorted(Vector3::Zero(), Vector3::Right(), 6.0f, hits, DefaultOnly()),
            2);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "Middle"}));
  EXPECT_EQ(HelperFunctions::RaycastAllSorted(Vector3::Zero(), Vector3::Right(), 20.0f, hits,
                                              engine::LayerMask::All()),
            4);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Near", "OtherLayer", "Middle", "Far"}));
  EXPECT_EQ(HelperFunctions::RaycastAllSorted(Vector3::Zero(), Vector3::Left(), 20.0f, hits, DefaultOnly()),
            0);
  // The list held four hits from the cast before, so a cast that meets nothing must clear it too.
  EXPECT_TRUE(hits.empty());
}

TEST_F(HelperFunctionsPhysicsTest, ACapsuleSweepsFromItsPlaceTowardsItsSecondEndOverItsLength) {
  // The capsule lies along z from 0 to 2 and sweeps 2 m further along +z.
  MakeSphere("Overlapping", Vector3(0, 0, 1), 0.3f);
  MakeSphere("Ahead", Vector3(0, 0, 3.8f), 0.3f);
  MakeSphere("TooFar", Vector3(0, 0, 5.0f), 0.3f);
  MakeSphere("Behind", Vector3(0, 0, -2.0f), 0.3f);
  std::vector<RaycastHit> hits = Prefilled();
  // The two ends give both direction and length of the sweep. The front cap starts at z = 2.25 and
  // has 2 m to go: Ahead begins at 3.5, a gap of 1.25, while TooFar begins at 4.7, a gap of 2.45.
  // Behind lies against the direction of the sweep.
  EXPECT_EQ(
      HelperFunctions::CapsuleCastAllSorted(Vector3::Zero(), Vector3(0, 0, 2), 0.25f, hits, DefaultOnly()),
      2);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"Overlapping", "Ahead"}));
  EXPECT_EQ(hits[0].distance, 0.0f) << "a collider it starts in is met at once";
  EXPECT_NEAR(hits[1].distance, 3.8f - 0.3f - 2.25f, 0.01f);
}

TEST_F(HelperFunctionsPhysicsTest, ATurnedBoxSweepsAlongItsDirection) {
  MakeBox("High", Vector3(0, 6, 0), Vector3(1, 1, 1));
  MakeBox("Low", Vector3(0, 2, 0), Vector3(1, 1, 1));
  // Starts at x = 2.5, well outside the 0.707 m that the turned cube reaches sideways.
  MakeBox("Aside", Vector3(3, 4, 0), Vector3(1, 1, 1));
  std::vector<RaycastHit> hits = Prefilled();
  // A 1 m cube turned 45 degrees about z reaches 0.707 m out below its centre.
  EXPECT_EQ(HelperFunctions::BoxCastAllSorted(Vector3(0, 10, 0), Vector3(0.5f, 0.5f, 0.5f),
                                              Quaternion::Euler(0, 0, 45), Vector3::Down(), 20.0f, hits,
                                              DefaultOnly()),
            2);
  EXPECT_EQ(Names(hits), (std::vector<std::string>{"High", "Low"}));
  EXPECT_NEAR(hits[0].distance, 10.0f - 6.5f - 0.7071f, 0.03f) << "unturned it would be 3.0";
}

TEST_F(HelperFunctionsPhysicsTest, ACastReportsAtMostTheNearest200Hits) {
  for (int i = 0; i < 210; ++i) {
    // The farthest ball is made first, at x = 105.5, and the nearest last, at x = 1. Keeping the
    // first 200 made would therefore drop the nearest ones.
    MakeSphere("Ball" + std::to_string(i), Vector3(1.0f + 0.5f * static_cast<float>(209 - i), 0, 0), 0.1f);
  }
  std::vector<RaycastHit> hits;
  EXPECT_EQ(HelperFunctions::RaycastAllSorted(Vector3::Zero(), Vector3::Right(), 500.0f, hits, DefaultOnly()),
            HelperFunctions::kMaxHits);
  ASSERT_EQ(hits.size(), 200u);
  EXPECT_NEAR(hits.front().distance, 0.9f, 1e-3f);
  // The 200th ball from the origin stands at 1 + 0.5 * 199 = 100.5, its surface 0.1 nearer.
  EXPECT_NEAR(hits.back().distance, 1.0f + 0.5f * 199.0f - 0.1f, 1e-3f);
  for (size_t i = 1; i < hits.size(); ++i) {
    EXPECT_LT(hits[i - 1].distance, hits[i].distance);
  }
}

TEST_F(HelperFunctionsPhysicsTest, SortingOrdersHitsByDistance) {
  // Only the distances are filled in, as the sort needs nothing else from a hit.
  std::vector<RaycastHit> hits(4);
  const float distances[] = {3.0f, 0.0f, 7.5f, 1.25f};
  for (size_t i = 0; i < hits.size(); ++i) {
    hits[i].distance = distances[i];
  }
  HelperFunctions::SortHitsByDistance(hits);
  std::vector<float> sorted;
  for (const RaycastHit& hit : hits) {
    sorted.push_back(hit.distance);
  }
  EXPECT_EQ(sorted, (std::vector<float>{0.0f, 1.25f, 3.0f, 7.5f}));
}

TEST_F(HelperFunctionsPhysicsTest, ResettingABodyStopsItTurnsItBackAndRecomputesItsMass) {
  GameObject* crate = MakeBox("Crate", Vector3(0, 5, 0), Vector3(2, 1, 1), 3.0f);
  // Moves the computed centre of mass off the origin, so that recomputing it can be told apart
  // from merely setting it to zero.
  crate->GetComponent<engine::BoxCollider>()->SetCenter(Vector3(0.5f, 0, 0));
  auto* body = crate->GetComponent<engine::Rigidbody>();
  RunFrames(1);
  // The computed values, kept for comparison before the overrides below replace them.
  const Vector3 centre = body->GetCenterOfMass();
  const Vector3 inertia = body->GetInertiaTensor();
  ASSERT_NEAR(centre.x, 0.5f, 1e-4f);
  body->SetCenterOfMass(Vector3(-1, 2, 0));
  body->SetInertiaTensor(Vector3(9, 9, 9));
  body->SetVelocity(Vector3(1, 2, 3));
  body->SetAngularVelocity(Vector3(0, 3, 0));
  // Differs from the crate's unturned pose, so the rotation check fails if the reset leaves the
  // rotation alone.
  const Quaternion start = Quaternion::Euler(0, 30, 0);
  HelperFunctions::ResetRigidbody(*body, start);
  EXPECT_EQ(body->GetVelocity(), Vector3::Zero());
  EXPECT_EQ(body->GetAngularVelocity(), Vector3::Zero());
  EXPECT_LT(Quaternion::Angle(body->GetRotation(), start), 0.01f);
  EXPECT_LT(Vector3::Distance(body->GetCenterOfMass(), centre), 1e-4f);
  EXPECT_LT(Vector3::Distance(body->GetInertiaTensor(), inertia), 1e-4f);
}

}  // namespace
