#include "engine/physics/bullet/BulletJointConstraint.h"

#include <gtest/gtest.h>

#include <memory>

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

}  // namespace
