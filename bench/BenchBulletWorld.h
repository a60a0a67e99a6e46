#pragma once

// Shared by the benchmarks that compare the game with Bullet alone.

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

/// A Bullet world set up as the engine sets up its own (gravity, solver iterations), owning every
/// shape, static object, body and joint a benchmark adds to it and taking them out of the world,
/// joints first, when it goes.
class BenchBulletWorld {
 public:
  BenchBulletWorld()
      : m_dispatcher(&m_configuration), m_world(&m_dispatcher, &m_broadphase, &m_solver, &m_configuration) {
    m_world.setGravity(btVector3(0, -9.81f, 0));
    m_world.getSolverInfo().m_numIterations = 6;
  }
  ~BenchBulletWorld() {
    for (auto& joint : m_joints) {
      m_world.removeConstraint(joint.get());
    }
    for (auto& body : m_bodies) {
      m_world.removeRigidBody(body.get());
    }
    for (auto& object : m_statics) {
      m_world.removeCollisionObject(object.get());
    }
  }
  BenchBulletWorld(const BenchBulletWorld&) = delete;
  BenchBulletWorld& operator=(const BenchBulletWorld&) = delete;

 protected:
  btDefaultCollisionConfiguration m_configuration;
  btCollisionDispatcher m_dispatcher;
  btDbvtBroadphase m_broadphase;
  btSequentialImpulseConstraintSolver m_solver;
  btDiscreteDynamicsWorld m_world;
  std::vector<std::unique_ptr<btCollisionShape>> m_shapes;
  std::vector<std::unique_ptr<btCollisionObject>> m_statics;
  std::vector<std::unique_ptr<btRigidBody>> m_bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> m_joints;
};
