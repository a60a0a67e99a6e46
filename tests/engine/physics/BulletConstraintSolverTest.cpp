/*
 * Checks the solver's two row functions at two levels. First they run alone on seeded random
 * bodies and rows beside Bullet's scalar functions, and the impulse, the return value and the
 * velocity changes are compared as raw bits. Then they run inside stepped worlds: a ball on a box
 * shows that the solver still holds them afterwards, and a jointed chain built twice, once per
 * solver, must end in the same state. Counters and position checks keep a case from passing with
 * nothing clamped or nothing moving.
 */
#include "engine/physics/bullet/BulletConstraintSolver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

// Two solver bodies and a row filled from a seeded source, with the limits a case asks for.
struct RowSolverCase {
  const char* name;
  float lowerLimit;
  float upperLimit;
  bool staticB;  // body B is the world: no original body, never changed
};

class RowSolverFixture : public ::testing::TestWithParam<RowSolverCase> {
 protected:
  // Draws all four lanes from [-range, range). The three constructor arguments may be evaluated in
  // any order, so another compiler can put the same draws in other lanes; both sides of a
  // comparison still get copies of one filled value.
  static void Fill(btVector3& v, std::mt19937& rng, float range) {
    std::uniform_real_distribution<float> d(-range, range);
    // w is set too: the rows must leave it alone whatever it holds.
    v = btVector3(d(rng), d(rng), d(rng));
    v.m_floats[3] = d(rng);
  }

  // Zeroes the whole body first, so members not drawn here hold zero rather than stack garbage.
  // The values need not be physical: an inverse mass can come out negative, because only the
  // arithmetic is compared.
  static void FillBody(btSolverBody& body, std::mt19937& rng, btRigidBody* original) {
    std::memset(static_cast<void*>(&body), 0, sizeof(body));
    Fill(body.m_deltaLinearVelocity, rng, 3.0f);
    Fill(body.m_deltaAngularVelocity, rng, 5.0f);
    Fill(body.m_angularFactor, rng, 1.0f);
    Fill(body.m_linearFactor, rng, 1.0f);
    Fill(body.m_invMass, rng, 2.0f);
    body.m_originalBody = original;
  }

  static void FillRow(btSolverConstraint& row, std::mt19937& rng, const RowSolverCase& c) {
    std::memset(static_cast<void*>(&row), 0, sizeof(row));
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    Fill(row.m_relpos1CrossNormal, rng, 1.0f);
    Fill(row.m_contactNormal1, rng, 1.0f);
    Fill(row.m_relpos2CrossNormal, rng, 1.0f);
    Fill(row.m_contactNormal2, rng, 1.0f);
    Fill(row.m_angularComponentA, rng, 4.0f);
    Fill(row.m_angularComponentB, rng, 4.0f);
    // The starting impulse lies in [-2, 2) whatever the limits are, so a row may begin outside
    // them; with limits of -0.1 and 0.05 most do.
    row.m_appliedImpulse = d(rng) * 2.0f;
    // Kept positive: a draw of -1 gives 0.05 and one near 1 gives almost 2.05.
    row.m_jacDiagABInv = 0.05f + (d(rng) + 1.0f);
    row.m_rhs = d(rng) * 10.0f;
    row.m_cfm = (d(rng) + 1.0f) * 0.1f;
    row.m_lowerLimit = c.lowerLimit;
    row.m_upperLimit = c.upperLimit;
  }

  // Compares bytes rather than values, so 0.0 and -0.0 count as different while two identical NaNs
  // count as equal. Failures are non-fatal, so the caller has to look for them itself.
  static void ExpectSameBits(const btSolverBody& expected, const btSolverBody& actual, const char* what) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(std::memcmp(&expected.m_deltaLinearVelocity.m_floats[i],
                            &actual.m_deltaLinearVelocity.m_floats[i], sizeof(float)),
                0)
          << what << " linear " << i << ": " << expected.m_deltaLinearVelocity.m_floats[i] << " vs "
          << actual.m_deltaLinearVelocity.m_floats[i];
      EXPECT_EQ(std::memcmp(&expected.m_deltaAngularVelocity.m_floats[i],
                            &actual.m_deltaAngularVelocity.m_floats[i], sizeof(float)),
                0)
          << what << " angular " << i;
    }
  }
};

// Our SSE rows against the library's own scalar rows on the same inputs: every result bit-equal,
// including the clamped impulse, the returned residual and the untouched w lanes.
TEST_P(RowSolverFixture, MatchesBulletsScalarRowsBitForBit) {
  const RowSolverCase& c = GetParam();
  btSequentialImpulseConstraintSolver reference;
  // Both arrays use the same index: 0 for the function that applies both limits, 1 for the one
  // that applies only the lower. The reference solver never solves anything here; it only hands
  // out its scalar functions.
  const btSingleConstraintRowSolver scalarRows[2] = {reference.getScalarConstraintRowSolverGeneric(),
                                                     reference.getScalarConstraintRowSolverLowerLimit()};
  const btSingleConstraintRowSolver ourRows[2] = {&engine::BulletConstraintSolver::SolveGeneric,
                                                  &engine::BulletConstraintSolver::SolveLowerLimit};
  // Any non-null pointer marks a moving body; the rows never dereference it.
  btRigidBody* moving = reinterpret_cast<btRigidBody*>(alignof(btRigidBody));
  // Reseeded for each case, and no draw depends on the limits or on staticB, so a given trial has
  // the same random numbers in every case.
  std::mt19937 rng(1234);
  int clampedLow = 0;
  int clampedHigh = 0;
  for (int kind = 0; kind < 2; ++kind) {
    for (int trial = 0; trial < 2000; ++trial) {
      btSolverBody a1;
      btSolverBody b1;
      btSolverConstraint row1;
      FillBody(a1, rng, moving);
      FillBody(b1, rng, c.staticB ? nullptr : moving);
      FillRow(row1, rng, c);
      btSolverBody a2 = a1;
      btSolverBody b2 = b1;
      btSolverConstraint row2 = row1;
      const float before = row1.m_appliedImpulse;
      const btScalar expected = scalarRows[kind](a1, b1, row1);
      const btScalar actual = ourRows[kind](a2, b2, row2);
      ASSERT_EQ(std::memcmp(&expected, &actual, sizeof(btScalar)), 0) << c.name << " trial " << trial;
      ASSERT_EQ(std::memcmp(&row1.m_appliedImpulse, &row2.m_appliedImpulse, sizeof(float)), 0)
          << c.name << " trial " << trial;
      ExpectSameBits(a1, a2, "body A");
      ExpectSameBits(b1, b2, "body B");
      // Ends the test at the first differing trial; the helper's non-fatal failures could
      // otherwise repeat for up to 4000 trials.
      if (::testing::Test::HasFailure()) {
        return;
      }
      // Counts a trial only if the solve moved the impulse onto the limit: in the friction case a
      // start of 1.3 that ends at -0.8 counts, a start already at -0.8 does not.
      clampedLow += row1.m_appliedImpulse == c.lowerLimit && before != c.lowerLimit;
      // The lower-limit function ignores the upper limit, so its trials are left out here.
      clampedHigh += kind == 0 && row1.m_appliedImpulse == c.upperLimit && before != c.upperLimit;
    }
  }
  // The table's limits are chosen so the clamps are really exercised.
  if (std::isfinite(c.lowerLimit)) {
    EXPECT_GT(clampedLow, 0);
  }
  if (std::isfinite(c.upperLimit)) {
    EXPECT_GT(clampedHigh, 0);
  }
}

constexpr float kRowInfinity = std::numeric_limits<float>::infinity();

// The tight limits are not symmetric, so mixing up the lower and the upper one would show.
INSTANTIATE_TEST_SUITE_P(Rows, RowSolverFixture,
                         ::testing::Values(RowSolverCase{"unbounded", -kRowInfinity, kRowInfinity, false},
                                           RowSolverCase{"contact", 0.0f, kRowInfinity, false},
                                           RowSolverCase{"friction", -0.8f, 0.8f, false},
                                           RowSolverCase{"tight", -0.1f, 0.05f, false},
                                           RowSolverCase{"against the world", -0.5f, 0.5f, true}),
                         [](const auto& instance) {
                           std::string name = instance.param.name;
                           for (char& ch : name) {
                             if (ch == ' ') {
                               ch = '_';
                             }
                           }
                           return name;
                         });

// Bullet chooses its row functions again at the first solve (when the solver mode's SIMD flag
// differs from the one it cached); the solver must still be using ours after stepping.
TEST(BulletConstraintSolverTest, KeepsItsRowsAcrossSteps) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  engine::BulletConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  btBoxShape groundShape(btVector3(5, 0.5f, 5));
  btRigidBody ground(0.0f, nullptr, &groundShape);
  btSphereShape ballShape(0.5f);
  btVector3 inertia;
  ballShape.calculateLocalInertia(1.0f, inertia);
  btRigidBody ball(1.0f, nullptr, &ballShape, inertia);
  // The box's top is at y 0.5 and the ball's radius is 0.5, so the ball starts 0.1 deep in the box
  // and has a contact to solve from the first step.
  ball.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.9f, 0)));
  world.addRigidBody(&ground);
  world.addRigidBody(&ball);
  for (int i = 0; i < 30; ++i) {
    // With zero substeps allowed, Bullet takes the time given as one step of that length instead
    // of saving it up for fixed steps.
    world.stepSimulation(0.02f, 0, 0.02f);
  }
  EXPECT_EQ(solver.getActiveConstraintRowSolverGeneric(), &engine::BulletConstraintSolver::SolveGeneric);
  EXPECT_EQ(solver.getActiveConstraintRowSolverLowerLimit(),
            &engine::BulletConstraintSolver::SolveLowerLimit);
  // The ball rests on the box instead of falling through it: the rows really solved the contact.
  EXPECT_NEAR(ball.getWorldTransform().getOrigin().y(), 1.0f, 0.05f);
  // The bodies are declared after the world and so destroyed before it; they must leave it while
  // they still exist.
  world.removeRigidBody(&ball);
  world.removeRigidBody(&ground);
}

// A jointed chain tumbling onto a slope with friction, stepped once with this solver and once with
// Bullet's own solver on its scalar rows: joint rows with their own iteration count, contacts and
// friction all solved, and every pose and velocity bit-equal after a hundred steps.
TEST(BulletConstraintSolverTest, SteppingMatchesBulletsOwnSolverBitForBit) {
  // Builds one complete world around the given solver, which must outlive it. Both copies go
  // through the same code in the same order, so their bodies and joints start out alike.
  struct Chain {
    explicit Chain(btConstraintSolver& solver) : world(&dispatcher, &broadphase, &solver, &configuration) {
      world.setGravity(btVector3(0, -9.81f, 0));
      ground = std::make_unique<btRigidBody>(0.0f, nullptr, &groundShape);
      ground->setWorldTransform(btTransform(btQuaternion(btVector3(1, 0, 0), 0.3f), btVector3(0, -0.5f, 0)));
      world.addRigidBody(ground.get());
      btVector3 inertia;
      linkShape.calculateLocalInertia(1.0f, inertia);
      for (int i = 0; i < 5; ++i) {
        auto link = std::make_unique<btRigidBody>(1.0f, nullptr, &linkShape, inertia);
        link->setWorldTransform(btTransform(btQuaternion(btVector3(0, 0, 1), SIMD_HALF_PI),
                                            btVector3(0.5f * i, 1.5f + 0.1f * i, 0)));
        link->setFriction(0.8f);
        world.addRigidBody(link.get());
        if (!links.empty()) {
          // The links lie along x after their quarter turn about z, so the local offsets of -0.25
          // and 0.25 point along +x and -x and the two anchors agree in x. They start 0.1 apart in
          // y, which gives the locked linear rows an error to correct at once.
          auto joint = std::make_unique<btGeneric6DofSpring2Constraint>(
              *links.back(), *link, btTransform(btQuaternion::getIdentity(), btVector3(0, -0.25f, 0)),
              btTransform(btQuaternion::getIdentity(), btVector3(0, 0.25f, 0)));
          joint->setLinearLowerLimit(btVector3(0, 0, 0));
          joint->setLinearUpperLimit(btVector3(0, 0, 0));
          joint->setAngularLowerLimit(btVector3(-0.6f, -0.3f, -0.6f));
          joint->setAngularUpperLimit(btVector3(0.6f, 0.3f, 0.6f));
          // Above Bullet's default of 10, so joint rows are still solved after the contact rows
          // have finished.
          joint->setOverrideNumSolverIterations(12);
          world.addConstraint(joint.get(), true);
          joints.push_back(std::move(joint));
        }
        links.push_back(std::move(link));
      }
    }
    ~Chain() {
      for (auto& joint : joints) {
        world.removeConstraint(joint.get());
      }
      for (auto& link : links) {
        world.removeRigidBody(link.get());
      }
      world.removeRigidBody(ground.get());
    }
    // Order matters: the world is built from the three members declared before it, and the joints,
    // declared last, are destroyed before their links.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btDiscreteDynamicsWorld world;
    btBoxShape groundShape{btVector3(10, 0.5f, 10)};
    btCapsuleShape linkShape{0.1f, 0.3f};
    std::unique_ptr<btRigidBody> ground;
    std::vector<std::unique_ptr<btRigidBody>> links;
    std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints;
  };
  engine::BulletConstraintSolver ours;
  btSequentialImpulseConstraintSolver bullets;
  bullets.setConstraintRowSolverGeneric(bullets.getScalarConstraintRowSolverGeneric());
  bullets.setConstraintRowSolverLowerLimit(bullets.getScalarConstraintRowSolverLowerLimit());
  Chain a(ours);
  Chain b(bullets);
  int touching = 0;
  for (int step = 0; step < 100; ++step) {
    a.world.stepSimulation(0.02f, 0, 0.02f);
    b.world.stepSimulation(0.02f, 0, 0.02f);
    touching = std::max(touching, a.dispatcher.getNumManifolds());
  }
  EXPECT_GT(touching, 0) << "the chain reached the slope";
  EXPECT_LT(a.links.front()->getWorldTransform().getOrigin().y(), 1.0f) << "and fell";
  // The final state is enough: each step starts from the one before, so an early difference is
  // carried forward.
  for (size_t i = 0; i < a.links.size(); ++i) {
    SCOPED_TRACE(i);
    const btTransform& pa = a.links[i]->getWorldTransform();
    const btTransform& pb = b.links[i]->getWorldTransform();
    EXPECT_EQ(std::memcmp(&pa, &pb, sizeof(btTransform)), 0);
    const btVector3& va = a.links[i]->getLinearVelocity();
    const btVector3& vb = b.links[i]->getLinearVelocity();
    EXPECT_EQ(std::memcmp(va.m_floats, vb.m_floats, 3 * sizeof(float)), 0);
    const btVector3& wa = a.links[i]->getAngularVelocity();
    const btVector3& wb = b.links[i]->getAngularVelocity();
    EXPECT_EQ(std::memcmp(wa.m_floats, wb.m_floats, 3 * sizeof(float)), 0);
  }
}

}  // namespace
