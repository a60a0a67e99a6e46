#include "engine/physics/bullet/BulletSpeculativeContacts.h"

#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include <algorithm>

namespace engine {

namespace {

/// A body's velocity at the end of the coming step if nothing touched it (static objects: 0).
btVector3 SpeculativeVelocity(const btCollisionObject& object, btScalar timeStep) {
  const btRigidBody* body = btRigidBody::upcast(&object);
  if (body == nullptr || body->isStaticObject()) {
    return btVector3(0, 0, 0);
  }
  btVector3 velocity = body->getLinearVelocity();
  if (!body->isKinematicObject()) {
    velocity += body->getGravity() * timeStep;
  }
  return velocity;
}

/// How far the object's shape reaches from its centre (its frame's origin, the centre of mass
/// for bodies), metres: exact for the shapes the dummy is made of, Bullet's bound otherwise.
btScalar SpeculativeRadius(const btCollisionShape& shape) {
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin().length();
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      return capsule.getRadius() + capsule.getHalfHeight();
    }
    case SPHERE_SHAPE_PROXYTYPE:
      return static_cast<const btSphereShape&>(shape).getRadius();
    default:
      return shape.getAngularMotionDisc();
  }
}

/// How fast the object's farthest point can move because it turns, m/s.
btScalar SpeculativeTurnSpeed(const btCollisionObject& object) {
  const btRigidBody* body = btRigidBody::upcast(&object);
  if (body == nullptr || body->isStaticObject()) {
    return 0;
  }
  const btScalar turn2 = body->getAngularVelocity().length2();
  return turn2 > 0 ? btSqrt(turn2) * SpeculativeRadius(*object.getCollisionShape()) : btScalar(0);
}

}  // namespace

BulletSpeculativeContacts::Closing BulletSpeculativeContacts::Of(const btCollisionObject& a,
                                                                 const btCollisionObject& b,
                                                                 btScalar timeStep) {
  Closing closing;
  if (!a.hasContactResponse() || !b.hasContactResponse() || !(timeStep > 0)) {
    return closing;
  }
  closing.velocity = SpeculativeVelocity(a, timeStep) - SpeculativeVelocity(b, timeStep);
  closing.turn = SpeculativeTurnSpeed(a) + SpeculativeTurnSpeed(b);
  closing.timeStep = timeStep;
  return closing;
}

btScalar BulletSpeculativeContacts::Closing::Reach() const {
  return std::min((velocity.length() + turn) * timeStep, kMaxReach);
}

btScalar BulletSpeculativeContacts::Closing::Along(const btVector3& normalOnB) const {
  // The first moves towards the second when its relative velocity points against the normal.
  return std::min((std::max(-velocity.dot(normalOnB), btScalar(0)) + turn) * timeStep, kMaxReach);
}

void BulletSpeculativeContacts::AddPoint(btPersistentManifold& manifold, btManifoldResult& result,
                                         const btVector3& normalOnB, const btVector3& pointOnB,
                                         btScalar depth, btScalar reach) {
  const btScalar threshold = manifold.getContactBreakingThreshold();
  if (depth <= threshold) {
    result.addContactPoint(normalOnB, pointOnB, depth);
    return;
  }
  if (depth > threshold + reach) {
    return;
  }
  // Bullet's result refuses points beyond the threshold and matches new points to kept ones
  // within it, so the point goes in at the threshold (matched as a touching point would be) and
  // is then moved out to its real separation.
  result.addContactPoint(normalOnB, pointOnB, threshold);
  for (int i = manifold.getNumContacts() - 1; i >= 0; --i) {
    btManifoldPoint& point = manifold.getContactPoint(i);
    if (point.m_positionWorldOnB == pointOnB && point.m_distance1 == threshold) {
      point.m_distance1 = depth;
      point.m_positionWorldOnA = pointOnB + normalOnB * depth;
      point.m_localPointA = manifold.getBody0()->getWorldTransform().invXform(point.m_positionWorldOnA);
      return;
    }
  }
}

}  // namespace engine
