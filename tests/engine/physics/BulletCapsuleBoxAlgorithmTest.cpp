#include "engine/physics/bullet/BulletCapsuleBoxAlgorithm.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "tests/engine/physics/BulletTestRandom.h"

namespace {

using engine::BulletCapsuleBoxAlgorithm;

// Bullet's general convex routine on the same pair, as its convex-convex algorithm runs it.
struct Reference {
  bool found = false;
  btVector3 normal;  // from the box to the capsule
  btScalar depth = 0;
};

Reference GeneralRoutine(const btCapsuleShape& capsule, const btTransform& capsulePose, const btBoxShape& box,
                         const btTransform& boxPose) {
  btVoronoiSimplexSolver simplex;
  btGjkEpaPenetrationDepthSolver penetration;
  btGjkPairDetector detector(&capsule, &box, &simplex, &penetration);
  btGjkPairDetector::ClosestPointInput input;
  input.m_transformA = capsulePose;
  input.m_transformB = boxPose;
  input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
  btPointCollector result;
  detector.getClosestPoints(input, result, nullptr);
  Reference r;
  r.found = result.m_hasResult;
  r.normal = result.m_normalOnBInWorld;
  r.depth = result.m_distance;
  return r;
}

// The distance between the capsule's axis and the box's core, by dense sampling of the axis:
// the exact answer to within a few micrometres.
btScalar SampledCoreDistance(const btCapsuleShape& capsule, const btTransform& capsulePose,
                             const btBoxShape& box, const btTransform& boxPose) {
  const btVector3 up(0, capsule.getHalfHeight(), 0);
  const btVector3 a = boxPose.invXform(capsulePose(-up));
  const btVector3 b = boxPose.invXform(capsulePose(up));
  const btVector3& h = box.getHalfExtentsWithoutMargin();
  btScalar best = BT_LARGE_FLOAT;
  constexpr int kSamples = 20000;
  for (int k = 0; k <= kSamples; ++k) {
    const btVector3 p = a + (b - a) * (btScalar(k) / kSamples);
    const btVector3 q(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                      std::clamp(p.z(), -h.z(), h.z()));
    best = std::min(best, (p - q).length());
  }
  return best;
}

// A few thousand random capsules around random boxes, from deep inside to clear of them. Apart,
// the direct routine's depth is the exact one (Bullet's general routine stops a few millimetres
// short now and then); overlapping, it must find the push-out Bullet's general routine finds.
TEST(BulletCapsuleBoxAlgorithm, AgreesWithBulletsGeneralRoutine) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  int separated = 0;
  int overlapping = 0;
  int normalsAgree = 0;
  int beyond = 0;
  constexpr int kCases = 3000;
  for (int i = 0; i < kCases; ++i) {
    const float radius = 0.04f + 0.16f * unit(rng);
    const float cylinder = 0.6f * unit(rng);
    btCapsuleShape capsule(radius, cylinder);
    btBoxShape box(btVector3(0.1f + unit(rng), 0.05f + 0.6f * unit(rng), 0.1f + unit(rng)));
    const btTransform boxPose(pftest::BulletRandomRotation(rng),
                              btVector3(unit(rng), unit(rng), unit(rng)) * 4.0f);
    // Offsets up to about the box's size plus the capsule's, so every case is near or inside.
    const btVector3 offset =
        (btVector3(unit(rng), unit(rng), unit(rng)) * 2.0f - btVector3(1, 1, 1)) *
        (box.getHalfExtentsWithMargin() + btVector3(1, 1, 1) * (radius + cylinder * 0.5f)) * 1.2f;
    const btTransform capsulePose(pftest::BulletRandomRotation(rng), boxPose(offset));

    const Reference ref = GeneralRoutine(capsule, capsulePose, box, boxPose);
    ASSERT_TRUE(ref.found);
    BulletCapsuleBoxAlgorithm::Contact contacts[2];
    const int count = BulletCapsuleBoxAlgorithm::Collide(capsule, capsulePose, box, boxPose, 0.02f, contacts);
    SCOPED_TRACE(testing::Message() << "case " << i << " reference depth " << ref.depth);
    if (ref.depth > 0.03f) {
      EXPECT_EQ(count, 0);
      ++beyond;
      continue;
    }
    if (ref.depth < 0.01f) {
      ASSERT_GE(count, 1);
    }
    if (count == 0) {
      continue;
    }
    const BulletCapsuleBoxAlgorithm::Contact& c = contacts[0];
    EXPECT_NEAR(c.normal.length(), 1.0f, 1e-4f);
    const btScalar coreDistance = SampledCoreDistance(capsule, capsulePose, box, boxPose);
    if (coreDistance > 1e-4f) {
      EXPECT_NEAR(c.depth, coreDistance - radius - box.getMargin(), 1e-4f);
      ++separated;
    } else {
      // Overlapping, the general routine's expanding polytope only approximates the least
      // push-out, and this routine favours face normals by a few per cent.
      EXPECT_NEAR(c.depth, ref.depth, 0.05f * std::fabs(ref.depth) + 2e-3f);
      ++overlapping;
    }
    normalsAgree += c.normal.dot(ref.normal) > 0.98f ? 1 : 0;
    // The reported point lies on the box's surface: moving it along the normal by the depth
    // lands on the capsule's.
    const btVector3 onCapsule = c.pointOnBox + c.normal * c.depth;
    const btVector3 local = capsulePose.invXform(onCapsule);
    const float axial = std::clamp(local.y(), -cylinder * 0.5f, cylinder * 0.5f);
    EXPECT_NEAR((local - btVector3(0, axial, 0)).length(), radius, 2e-3f);
  }
  // Both kinds are well represented, and near-ties between faces and edges aside the normals
  // are the general routine's.
  EXPECT_GT(separated, kCases / 20);
  EXPECT_GT(overlapping, kCases / 20);
  EXPECT_GT(beyond, kCases / 20);
  EXPECT_GT(normalsAgree, (separated + overlapping) * 95 / 100);
}

TEST(BulletCapsuleBoxAlgorithm, LyingFlatTouchesWithBothEnds) {
  btCapsuleShapeX capsule(0.1f, 0.6f);
  btBoxShape box(btVector3(1, 0.5f, 1));
  const btTransform boxPose(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
  struct Case {
    float height;  // of the capsule's axis above the box's top
    int contacts;
  };
  for (const Case& c : {Case{0.095f, 2}, Case{0.11f, 2}, Case{0.2f, 0}, Case{0.0f, 2}}) {
    SCOPED_TRACE(c.height);
    const btTransform capsulePose(btQuaternion::getIdentity(), btVector3(0.2f, c.height, 0));
    BulletCapsuleBoxAlgorithm::Contact contacts[2];
    ASSERT_EQ(BulletCapsuleBoxAlgorithm::Collide(capsule, capsulePose, box, boxPose, 0.02f, contacts),
              c.contacts);
    for (int i = 0; i < c.contacts; ++i) {
      EXPECT_NEAR(contacts[i].normal.y(), 1.0f, 1e-5f);
      EXPECT_NEAR(contacts[i].depth, c.height - 0.1f, 1e-5f);
      EXPECT_NEAR(contacts[i].pointOnBox.y(), 0.0f, 1e-5f);
    }
    if (c.contacts == 2) {
      // One at each end of the capsule's axis.
      EXPECT_NEAR(std::fabs(contacts[0].pointOnBox.x() - contacts[1].pointOnBox.x()), 0.6f, 1e-4f);
    }
  }
  // Standing on its end it touches with that end only.
  const btTransform upright(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI), btVector3(0, 0.39f, 0));
  BulletCapsuleBoxAlgorithm::Contact contacts[2];
  ASSERT_EQ(BulletCapsuleBoxAlgorithm::Collide(capsule, upright, box, boxPose, 0.02f, contacts), 1);
  EXPECT_NEAR(contacts[0].depth, -0.01f, 1e-5f);
}

// A raw Bullet world with the routine registered: a capsule falls onto a static box.
class CapsuleOnBoxWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    BulletCapsuleBoxAlgorithm::Register(dispatcher, capsuleBox);
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration);
    world->setGravity(btVector3(0, -9.81f, 0));
    ground = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape);
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    btVector3 inertia;
    capsuleShape.calculateLocalInertia(2.0f, inertia);
    capsule = std::make_unique<btRigidBody>(2.0f, nullptr, &capsuleShape, inertia);
    capsule->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)));
  }

  void TearDown() override {
    world->removeRigidBody(capsule.get());
    world->removeRigidBody(ground.get());
  }

  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 50.0f); ++i) {
      world->stepSimulation(0.02f, 0);
    }
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  BulletCapsuleBoxAlgorithm::CreateFunc capsuleBox;
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btBoxShape groundShape{btVector3(2, 0.5f, 2)};
  btCapsuleShapeX capsuleShape{0.1f, 0.6f};
  std::unique_ptr<btRigidBody> ground;
  std::unique_ptr<btRigidBody> capsule;
};

// The manifold's order follows which body the broadphase met first; the routine must report
// the normal and point for whichever is the manifold's second body.
TEST_F(CapsuleOnBoxWorld, RestsOnTopInEitherOrderOfThePair) {
  for (bool capsuleFirst : {true, false}) {
    SCOPED_TRACE(capsuleFirst);
    if (capsuleFirst) {
      world->addRigidBody(capsule.get());
      world->addRigidBody(ground.get());
    } else {
      world->addRigidBody(ground.get());
      world->addRigidBody(capsule.get());
    }
    Run(2.0f);
    ASSERT_EQ(world->getPairCache()->getNumOverlappingPairs(), 1);
    EXPECT_NE(dynamic_cast<BulletCapsuleBoxAlgorithm*>(
                  world->getPairCache()->getOverlappingPairArray()[0].m_algorithm),
              nullptr);
    // At rest on the box's top, level and where it landed: it did not roll or sink.
    const btTransform& pose = capsule->getWorldTransform();
    EXPECT_NEAR(pose.getOrigin().y(), 0.1f, 5e-3f);
    EXPECT_NEAR(pose.getOrigin().x(), 0.0f, 1e-2f);
    EXPECT_NEAR(pose.getBasis().getColumn(0).y(), 0.0f, 1e-2f);

    ASSERT_EQ(dispatcher.getNumManifolds(), 1);
    const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(0);
    EXPECT_EQ(manifold->getNumContacts(), 2);
    const bool boxIsB = manifold->getBody1() == ground.get();
    EXPECT_EQ(boxIsB, capsuleFirst);
    for (int i = 0; i < manifold->getNumContacts(); ++i) {
      const btManifoldPoint& p = manifold->getContactPoint(i);
      // Bullet's normal points from B to A.
      EXPECT_NEAR(p.m_normalWorldOnB.y(), boxIsB ? 1.0f : -1.0f, 1e-3f);
      const btVector3& onBox = boxIsB ? p.getPositionWorldOnB() : p.getPositionWorldOnA();
      EXPECT_NEAR(onBox.y(), 0.0f, 1e-3f);
      EXPECT_LT(p.getDistance(), 0.005f);
    }
    world->removeRigidBody(capsule.get());
    world->removeRigidBody(ground.get());
    capsule->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.5f, 0)));
    capsule->setLinearVelocity(btVector3(0, 0, 0));
    capsule->setAngularVelocity(btVector3(0, 0, 0));
    capsule->forceActivationState(ACTIVE_TAG);
  }
}

}  // namespace
