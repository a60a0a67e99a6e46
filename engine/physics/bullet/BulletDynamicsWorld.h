#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

/// Bullet's discrete world with these changes:
/// - before the step's velocities move the bodies, each body's angular speed is limited to its
///   own maximum (kept in its user index 3 as float bits, see SetMaxAngularVelocity), as the
///   engine's semantics require;
/// - once they moved, a position pass (SetPositionIterations times): every joint whose three
///   linear axes are locked puts its two anchors back together, then every contact point deeper
///   than a little slop is pushed out, by moving and turning the bodies directly (no velocity
///   is added, so nothing bounces or gains energy). Sleeping, static and kinematic bodies are
///   held where they are;
/// - sleeping bodies are left out of the prediction of the step's motion.
class BulletDynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  BulletDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                      btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {}

  /// Stores the largest angular speed (radians per second) of `body`.
  static void SetMaxAngularVelocity(btRigidBody& body, float radiansPerSecond);
  static float GetMaxAngularVelocity(const btRigidBody& body);

  /// Passes of the position pass per step (0: none).
  void SetPositionIterations(int iterations) { m_positionIterations = iterations; }

  /// Contact points shallower than this, and joints whose anchors are closer than kJointSlop,
  /// are left to the solver (metres).
  static constexpr btScalar kPositionSlop = 0.005f;
  static constexpr btScalar kJointSlop = 0.002f;
  /// Share of a contact's depth (beyond the slop) removed per pass.
  static constexpr btScalar kContactCorrection = 0.8f;
  /// Most a contact point moves out, and a body turns, in one correction (metres, radians).
  static constexpr btScalar kMaxCorrection = 0.2f;
  static constexpr btScalar kMaxTurn = 0.14f;

 protected:
  void integrateTransforms(btScalar timeStep) override;
  /// Bullet's, for awake bodies only: a sleeping body has no velocity to predict a pose from.
  void predictUnconstraintMotion(btScalar timeStep) override;

 private:
  void CorrectPositions();
  /// One correction; true when there was something to correct.
  bool CorrectJoint(btGeneric6DofSpring2Constraint& joint);
  bool CorrectContacts(btPersistentManifold& manifold);

  int m_positionIterations = 0;
  std::vector<btGeneric6DofSpring2Constraint*> m_positionJoints;
};

}  // namespace engine
