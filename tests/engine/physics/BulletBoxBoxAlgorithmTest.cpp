#include "engine/physics/bullet/BulletBoxBoxAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tests/engine/physics/BulletTestRandom.h"

namespace {

using engine::BulletBoxBoxAlgorithm;
using BoxContact = BulletBoxBoxAlgorithm::Contact;

/// Signed distance of a world point from the surface of the box (negative inside), metres.
btScalar BoxSurfaceDistance(const btVector3& half, const btTransform& pose, const btVector3& point) {
  const btVector3 p = pose.invXform(point);
  const btVector3 q(std::fabs(p.x()) - half.x(), std::fabs(p.y()) - half.y(), std::fabs(p.z()) - half.z());
  const btVector3 outside(std::max(q.x(), btScalar(0)), std::max(q.y(), btScalar(0)),
                          std::max(q.z(), btScalar(0)));
  return outside.length() + std::min(std::max(q.x(), std::max(q.y(), q.z())), btScalar(0));
}

/// The eight corners of a box in world space.
void BoxCorners(const btVector3& half, const btTransform& pose, btVector3 out[8]) {
  for (int k = 0; k < 8; ++k) {
    out[k] = pose(
        btVector3(k & 1 ? half.x() : -half.x(), k & 2 ? half.y() : -half.y(), k & 4 ? half.z() : -half.z()));
  }
}

/// Bullet's own box-box routine: the deepest point it finds (and its normal, from B to A).
struct BoxReference {
  int count = 0;
  btScalar depth = BT_LARGE_FLOAT;
  btVector3 normal{0, 0, 0};
};

struct BoxReferenceResult final : public btDiscreteCollisionDetectorInterface::Result {
  BoxReference* out;
  explicit BoxReferenceResult(BoxReference* r) : out(r) {}
  void setShapeIdentifiersA(int, int) override {}
  void setShapeIdentifiersB(int, int) override {}
  void addContactPoint(const btVector3& normalOnBInWorld, const btVector3&, btScalar depth) override {
    ++out->count;
    if (depth < out->depth) {
      out->depth = depth;
      out->normal = normalOnBInWorld;
    }
  }
};

BoxReference BoxBulletRoutine(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b,
                              const btTransform& poseB) {
  btBoxBoxDetector detector(&a, &b);
  btDiscreteCollisionDetectorInterface::ClosestPointInput input;
  input.m_transformA = poseA;
  input.m_transformB = poseB;
  BoxReference r;
  BoxReferenceResult result(&r);
  detector.getClosestPoints(input, result, nullptr);
  return r;
}

// Random boxes in and around each other. Every contact's point lies on B's surface and, moved
// along the normal by its depth, on A's; overlapping, the deepest contact is the one Bullet's own
// box-box routine finds.
TEST(BulletBoxBoxAlgorithm, PointsLieOnBothSurfacesAndAgreeWithBulletsRoutine) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  int overlapping = 0;
  int apart = 0;
  int agree = 0;
  constexpr int kCases = 3000;
  for (int i = 0; i < kCases; ++i) {
    btBoxShape a(btVector3(0.02f + 0.5f * unit(rng), 0.02f + 0.5f * unit(rng), 0.02f + 0.5f * unit(rng)));
    btBoxShape b(btVector3(0.05f + unit(rng), 0.05f + 0.5f * unit(rng), 0.05f + unit(rng)));
    const btVector3 halfA = a.getHalfExtentsWithMargin();
    const btVector3 halfB = b.getHalfExtentsWithMargin();
    const btTransform poseB(pftest::BulletRandomRotation(rng),
                            btVector3(unit(rng), unit(rng), unit(rng)) * 3.0f);
    const btVector3 offset =
        (btVector3(unit(rng), unit(rng), unit(rng)) * 2.0f - btVector3(1, 1, 1)) * (halfA + halfB) * 1.1f;
    const btTransform poseA(pftest::BulletRandomRotation(rng), poseB(offset));
    SCOPED_TRACE(testing::Message() << "case " << i);

    BoxContact contacts[4];
    const int count = BulletBoxBoxAlgorithm::Collide(halfA, poseA, halfB, poseB, 0.05f, contacts);
    for (int k = 0; k < count; ++k) {
      const BoxContact& c = contacts[k];
      EXPECT_NEAR(c.normal.length(), 1.0f, 1e-4f);
      EXPECT_LT(c.depth, 0.05f);
      EXPECT_NEAR(BoxSurfaceDistance(halfB, poseB, c.pointOnB), 0.0f, 2e-4f);
      const btVector3 onA = c.pointOnB + c.normal * c.depth;
      if (c.depth <= 0 || count > 1) {
        // Moved along the normal by its depth the point reaches A's surface, or passes inside A
        // when its own corner or edge is the deeper feature.
        EXPECT_LT(BoxSurfaceDistance(halfA, poseA, onA), 2e-4f);
      } else {
        // Apart, edges give the gap along the separating axis, which may leave the point a
        // little off A where the edges' closest points are not both inside them.
        EXPECT_LT(std::fabs(BoxSurfaceDistance(halfA, poseA, onA)), 0.01f);
      }
      if (k > 0) {
        EXPECT_GE(c.depth, contacts[k - 1].depth) << "deepest first";
      }
    }
    const BoxReference ref = BoxBulletRoutine(a, poseA, b, poseB);
    if (ref.count == 0) {
      ++apart;
      continue;
    }
    ++overlapping;
    ASSERT_GE(count, 1) << "Bullet finds them touching at depth " << ref.depth;
    const bool same = std::fabs(contacts[0].depth - ref.depth) <= 0.05f * std::fabs(ref.depth) + 2e-3f;
    agree += same && contacts[0].normal.dot(ref.normal) > 0.98f ? 1 : 0;
  }
  EXPECT_GT(overlapping, kCases / 5);
  EXPECT_GT(apart, kCases / 20);
  // Near-ties between a face and an edge may go either way; the rest agree.
  EXPECT_GT(agree, overlapping * 95 / 100);
}

// A box above a floor, tilted or level, near or touching: its four lowest corners are the
// contacts, each at its own height above the floor (negative below it), as long as it is within
// the threshold.
TEST(BulletBoxBoxAlgorithm, ABoxOverAFloorTouchesWithItsLowestCorners) {
  const btVector3 floorHalf(5, 0.5f, 5);
  const btTransform floorPose(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0));
  const btVector3 footHalf(0.05f, 0.04f, 0.125f);
  struct Case {
    const char* name;
    btQuaternion turn;
    float height;  // of the box's centre
    float threshold;
    int contacts;
  };
  const Case cases[] = {
      {"level, resting", btQuaternion::getIdentity(), 0.04f, 0.01f, 4},
      {"level, 20 cm up (speculative)", btQuaternion::getIdentity(), 0.24f, 0.3f, 4},
      {"level, beyond the threshold", btQuaternion::getIdentity(), 0.24f, 0.1f, 0},
      {"level, sunk 3 cm", btQuaternion::getIdentity(), 0.01f, 0.01f, 4},
      {"heel down 10 degrees, 15 cm up", btQuaternion(btVector3(1, 0, 0), 0.17f), 0.15f, 0.3f, 4},
      {"tilted both ways, 5 cm sunk", btQuaternion(btVector3(1, 0, 1).normalized(), 0.3f), 0.02f, 0.01f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const btTransform footPose(c.turn, btVector3(0.3f, c.height, -0.2f));
    BoxContact contacts[4];
    const int count =
        BulletBoxBoxAlgorithm::Collide(footHalf, footPose, floorHalf, floorPose, c.threshold, contacts);
    btVector3 corners[8];
    BoxCorners(footHalf, footPose, corners);
    std::sort(corners, corners + 8, [](const btVector3& x, const btVector3& y) { return x.y() < y.y(); });
    int expected = 0;
    for (int k = 0; k < 4; ++k) {
      expected += corners[k].y() < c.threshold ? 1 : 0;
    }
    ASSERT_EQ(count, std::min(expected, c.contacts));
    for (int k = 0; k < count; ++k) {
      EXPECT_NEAR(contacts[k].normal.y(), 1.0f, 1e-5f);
      EXPECT_NEAR(contacts[k].depth, corners[k].y(), 1e-4f) << k;
      EXPECT_NEAR(contacts[k].pointOnB.y(), 0.0f, 1e-4f);
    }
  }
}

// Two boxes apart across their edges (a beam held crosswise above another): one contact at the
// edges' closest points, at the gap between them.
TEST(BulletBoxBoxAlgorithm, CrossedEdgesApartGiveTheirGap) {
  const btVector3 half(1.0f, 0.1f, 0.1f);
  const btTransform lower(btQuaternion(btVector3(1, 0, 0), btScalar(SIMD_PI * 0.25)), btVector3(0, 0, 0));
  const btScalar edgeTop = 0.1f * std::sqrt(2.0f);
  const btTransform upper(btQuaternion(btVector3(0, 1, 0), SIMD_HALF_PI) *
                              btQuaternion(btVector3(1, 0, 0), btScalar(SIMD_PI * 0.25)),
                          btVector3(0, 2 * edgeTop + 0.03f, 0));
  BoxContact contacts[4];
  ASSERT_EQ(BulletBoxBoxAlgorithm::Collide(half, upper, half, lower, 0.1f, contacts), 1);
  EXPECT_NEAR(contacts[0].depth, 0.03f, 1e-4f);
  EXPECT_NEAR(contacts[0].normal.y(), 1.0f, 1e-4f);
  EXPECT_NEAR(contacts[0].pointOnB.y(), edgeTop, 1e-4f);
  EXPECT_NEAR(contacts[0].pointOnB.x(), 0.0f, 1e-4f);
  EXPECT_NEAR(contacts[0].pointOnB.z(), 0.0f, 1e-4f);
  EXPECT_EQ(BulletBoxBoxAlgorithm::Collide(half, upper, half, lower, 0.02f, contacts), 0);
}

}  // namespace
