/*
 * Caps each active dynamic body's spin just before Bullet integrates the transforms, reading the
 * limit from the float bits kept in the body's user index.
 */
#include "engine/physics/bullet/BulletDynamicsWorld.h"

#include <bit>
#include <cstdint>

namespace engine {

void BulletDynamicsWorld::SetMaxAngularVelocity(btRigidBody& body, float radiansPerSecond) {
  body.setUserIndex3(std::bit_cast<int32_t>(radiansPerSecond));
}

float BulletDynamicsWorld::GetMaxAngularVelocity(const btRigidBody& body) {
  return std::bit_cast<float>(static_cast<int32_t>(body.getUserIndex3()));
}

void BulletDynamicsWorld::integrateTransforms(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (!body->isActive() || body->isStaticOrKinematicObject()) {
      continue;
    }
    const btScalar limit = GetMaxAngularVelocity(*body);
    const btVector3& w = body->getAngularVelocity();
    const btScalar speed2 = w.length2();
    // With a limit of 7, a spin of (0, 10, 0) gives 100 > 49 and is scaled by 0.7, keeping its
    // axis. A NaN limit fails the test and caps nothing.
    if (speed2 > limit * limit && speed2 > 0) {
      body->setAngularVelocity(w * (limit / btSqrt(speed2)));
    }
  }
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
}

}  // namespace engine
