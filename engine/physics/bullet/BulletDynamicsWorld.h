#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

/// Bullet's discrete world with one change: before the step's velocities move the bodies, each
/// body's angular speed is limited to its own maximum (kept in its user index 3 as float bits,
/// see SetMaxAngularVelocity), as the engine's semantics require.
class BulletDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  BulletDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

  /// Stores the largest angular speed (radians per second) of `body`.
  static void SetMaxAngularVelocity(btRigidBody& body, float radiansPerSecond);
  static float GetMaxAngularVelocity(const btRigidBody& body);

 protected:
  void integrateTransforms(btScalar timeStep) override;
};

}  // namespace engine
