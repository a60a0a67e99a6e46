#include "engine/physics/bullet/BulletJointConstraint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

namespace {

// Two unit boxes joined at the origin: every linear axis locked, every angular axis limited to
// +-0.5 rad, in a world without gravity so only what a case does moves them.
class BulletJointConstraintTest : public ::testing::Test {
 protected:
  static constexpr btScalar kStop = btScalar(0.5);

  void SetUp() override {
    world = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase, &solver, &configuration);
    world->setGravity(btVector3(0, 0, 0));
    btVector3 inertia;
    shape.calculateLocalInertia(1.0f, inertia);
    a = std::make_unique<btRigidBody>(1.0f, nullptr, &shape, inertia);
    b = std::make_unique<btRigidBody>(1.0f, nullptr, &shape, inertia);
    a->setActivationState(DISABLE_DEACTIVATION);
    b->setActivationState(DISABLE_DEACTIVATION);
    joint = std::make_unique<engine::BulletJointConstraint>(*a, *b, btTransform::getIdentity(),
                                                            btTransform::getIdentity());
    joint->setLinearLowerLimit(btVector3(0, 0, 0));
    joint->setLinearUpperLimit(btVector3(0, 0, 0));
    joint->setAngularLowerLimit(btVector3(-kStop, -kStop, -kStop));
    joint->setAngularUpperLimit(btVector3(kStop, kStop, kStop));
  }

  void TearDown() override {
    if (inWorld) {
      world->removeConstraint(joint.get());
      world->removeRigidBody(b.get());
      world->removeRigidBody(a.get());
    }
  }

  int Rows() {
    btTypedConstraint::btConstraintInfo1 info{};
    joint->getInfo1(&info);
    return info.m_numConstraintRows;
  }

  void AddToWorld() {
    world->addRigidBody(a.get());
    world->addRigidBody(b.get());
    world->addConstraint(joint.get(), true);
    inWorld = true;
  }

  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;
  btBoxShape shape{btVector3(0.5f, 0.5f, 0.5f)};
  std::unique_ptr<btRigidBody> a;
  std::unique_ptr<btRigidBody> b;
  std::unique_ptr<engine::BulletJointConstraint> joint;
  bool inWorld = false;
};

// Which stop rows a solve gets: none far from the stops at rest, both of an axis near one of its
// stops or turning fast enough to reach one within the step.
TEST_F(BulletJointConstraintTest, StopRowsOnlyWhereAStopCanBeReached) {
  EXPECT_EQ(Rows(), 3) << "at rest in the middle: the three locked linear rows only";

  b->setWorldTransform(btTransform(btQuaternion(btVector3(1, 0, 0), kStop - 0.02f)));
  EXPECT_EQ(Rows(), 5) << "near the x stop";

  b->setWorldTransform(btTransform::getIdentity());
  b->setAngularVelocity(btVector3(0, 0, 30));
  EXPECT_EQ(Rows(), 5) << "turning about z at 30 rad/s reaches the stop within a 0.02 s step";

  b->setAngularVelocity(btVector3(0, 0, 0));
  EXPECT_EQ(Rows(), 3);
}

// Stops left out of a solve come back: the joint still reports its limits after steps, and a
// fast spin is still stopped at the limit.
TEST_F(BulletJointConstraintTest, StopsStillHoldAndAreKept) {
  AddToWorld();
  b->setAngularVelocity(btVector3(8, 0, 0));
  btScalar largest = 0;
  for (int i = 0; i < 60; ++i) {
    world->stepSimulation(0.02f, 0, 0.02f);
    joint->calculateTransforms();
    largest = btMax(largest, btFabs(joint->getAngle(0)));
  }
  EXPECT_LT(largest, kStop + 0.05f) << "the x stop held";
  EXPECT_GT(largest, kStop - 0.05f) << "the spin reached the stop";
  btVector3 lower;
  btVector3 upper;
  joint->getAngularLowerLimit(lower);
  joint->getAngularUpperLimit(upper);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_FLOAT_EQ(lower[axis], -kStop) << axis;
    EXPECT_FLOAT_EQ(upper[axis], kStop) << axis;
  }
}

// The joint writes Bullet's stop rows itself; they must be the numbers Bullet's own constraint
// writes, bit for bit, whatever the axes' kinds, stops, bounce, ERP and CFM, poses and speeds, and
// with a static body on one side (where Bullet scales the linear rows' turning parts).
TEST_F(BulletJointConstraintTest, TheStopRowsAreBulletsOwnBitForBit) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  btRigidBody ground(0.0f, nullptr, &shape);
  int compared = 0;
  for (int sample = 0; sample < 400; ++sample) {
    SCOPED_TRACE(sample);
    const bool onGround = sample % 5 == 4;
    btRigidBody& first = onGround ? ground : *a;
    const btTransform frameA(btQuaternion(unit(random), unit(random), unit(random), 1.0f).normalized(),
                             btVector3(unit(random), unit(random), unit(random)) * 0.5f);
    const btTransform frameB(btQuaternion::getIdentity(), btVector3(unit(random), 0.3f, 0));
    engine::BulletJointConstraint c(first, *b, frameA, frameB);
    for (int axis = 0; axis < 6; ++axis) {
      // Locked, limited or free; against the ground the angles are locked, so the stops across
      // each linear axis are pressed (which changes Bullet's linear rows there).
      const int kind = onGround && axis >= 3 ? 0 : static_cast<int>((unit(random) + 1.0f) * 2.0f);
      const float lo = axis < 3 ? -0.1f : -0.6f;
      if (kind == 0) {
        c.setLimit(axis, 0, 0);
      } else if (kind == 1) {
        c.setLimit(axis, lo * (1.0f + unit(random) * 0.5f), -lo * (1.0f + unit(random) * 0.5f));
      } else {
        c.setLimit(axis, 1, -1);
      }
      c.setBounce(axis, (unit(random) + 1.0f) * 0.5f);
      if (unit(random) > 0.0f) {
        c.setParam(BT_CONSTRAINT_STOP_ERP, 0.5f + unit(random) * 0.4f, axis);
        c.setParam(BT_CONSTRAINT_STOP_CFM, (unit(random) + 1.0f) * 0.01f, axis);
      }
    }
    // Poses and speeds around the stops, some past them.
    const btTransform poseA(btQuaternion(unit(random), unit(random), unit(random), 2.0f).normalized(),
                            btVector3(unit(random), unit(random), unit(random)));
    first.setCenterOfMassTransform(onGround ? btTransform::getIdentity() : poseA);
    // Now and then barely off the stops: Bullet counts a stop as pressed from 0.001 on.
    const float turn = sample % 10 == 4 ? 0.004f : 0.5f;
    b->setCenterOfMassTransform(
        first.getCenterOfMassTransform() * frameA *
        btTransform(
            btQuaternion(unit(random) * turn, unit(random) * turn, unit(random) * turn, 1.0f).normalized(),
            btVector3(unit(random), unit(random), unit(random)) * 0.15f) *
        frameB.inverse());
    b->setLinearVelocity(btVector3(unit(random), unit(random), unit(random)) * 3.0f);
    b->setAngularVelocity(btVector3(unit(random), unit(random), unit(random)) * 20.0f);
    if (!onGround) {
      a->setLinearVelocity(btVector3(unit(random), unit(random), unit(random)) * 3.0f);
      a->setAngularVelocity(btVector3(unit(random), unit(random), unit(random)) * 20.0f);
    }
    btTypedConstraint::btConstraintInfo1 info1{};
    c.getInfo1(&info1);
    const int rows = info1.m_numConstraintRows;
    std::vector<btSolverConstraint> bullets(static_cast<size_t>(std::max(rows, 1)));
    std::vector<btSolverConstraint> mine(bullets.size());
    // Zeroed as the solver leaves them, padding included, so whole rows compare.
    std::memset(static_cast<void*>(bullets.data()), 0, bullets.size() * sizeof(btSolverConstraint));
    std::memset(static_cast<void*>(mine.data()), 0, mine.size() * sizeof(btSolverConstraint));
    const auto info2 = [](btSolverConstraint* row) {
      btTypedConstraint::btConstraintInfo2 info{};
      info.fps = 50.0f;
      info.erp = 0.2f;
      info.m_J1linearAxis = row->m_contactNormal1;
      info.m_J1angularAxis = row->m_relpos1CrossNormal;
      info.m_J2linearAxis = row->m_contactNormal2;
      info.m_J2angularAxis = row->m_relpos2CrossNormal;
      info.rowskip = sizeof(btSolverConstraint) / sizeof(btScalar);
      info.m_constraintError = &row->m_rhs;
      info.cfm = &row->m_cfm;
      info.m_lowerLimit = &row->m_lowerLimit;
      info.m_upperLimit = &row->m_upperLimit;
      info.m_damping = 1.0f;
      info.m_numIterations = 10;
      return info;
    };
    btTypedConstraint::btConstraintInfo2 bulletsInfo = info2(bullets.data());
    btTypedConstraint::btConstraintInfo2 mineInfo = info2(mine.data());
    // Bullet's own rows first: the joint's rows put the stops it left out back afterwards.
    c.btGeneric6DofSpring2Constraint::getInfo2(&bulletsInfo);
    c.getInfo2(&mineInfo);
    for (int r = 0; r < rows; ++r) {
      EXPECT_EQ(std::memcmp(&bullets[r], &mine[r], sizeof(btSolverConstraint)), 0)
          << "row " << r << " of " << rows;
    }
    compared += rows;
  }
  EXPECT_GT(compared, 1500) << "enough rows compared";
}

}  // namespace
