/*
 * Two hooks of Bullet's step meet here: one predicts motion before the solve, the other moves the
 * bodies once their velocities are solved. The second caps spin, lets Bullet integrate, then runs
 * the position pass over joints and manifolds. Corrections are applied one after another straight
 * to the poses, so each starts from what the previous one left. Bodies the pass must not move
 * enter the formulas with zero inverse mass and inertia, which lets one set of equations serve
 * both movable and held pairs.
 */
#include "engine/physics/bullet/BulletDynamicsWorld.h"

#include <bit>
#include <cstdint>

namespace engine {

namespace {

/// Whether the position pass may move the body: awake and dynamic.
bool PositionMovable(const btRigidBody* body) {
  // The null test comes first because a contact's object need not be a rigid body, and upcasting
  // then yields null.
  return body != nullptr && body->isActive() && !body->isStaticOrKinematicObject() && body->getInvMass() > 0;
}

/// The body's inverse mass and world inverse inertia as the position pass sees them (zero for a
/// body held where it is).
btScalar PositionInverseMass(const btRigidBody* body) {
  return PositionMovable(body) ? body->getInvMass() : btScalar(0);
}

btMatrix3x3 PositionInverseInertia(const btRigidBody* body) {
  static const btMatrix3x3 kZero(0, 0, 0, 0, 0, 0, 0, 0, 0);
  return PositionMovable(body) ? body->getInvInertiaTensorWorld() : kZero;
}

// The matrix form of a cross product: the result times v equals r x v. With r = (1, 0, 0) and v =
// (0, 1, 0) it gives (0, 0, 1).
btMatrix3x3 PositionCross(const btVector3& r) {
  return btMatrix3x3(0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0);
}

/// Moves the body by `shift` and turns it by `turn` (an axis times an angle, radians, limited).
void PositionMove(btRigidBody* body, const btVector3& shift, const btVector3& turn) {
  if (!PositionMovable(body)) {
    return;
  }
  btTransform pose = body->getCenterOfMassTransform();
  pose.setOrigin(pose.getOrigin() + shift);
  const btScalar angle = turn.length();
  // A tiny turn has no usable axis, and dividing by its length could divide by zero.
  if (angle > btScalar(1e-9)) {
    // Only the angle is capped, not the shift: a turn of 0.5 rad becomes 0.14 about the same axis.
    const btQuaternion spin(turn / angle, btMin(angle, BulletDynamicsWorld::kMaxTurn));
    pose.setRotation((spin * pose.getRotation()).normalized());
  }
  // This also refreshes the world inverse inertia, so later corrections in the same pass see the
  // turned body.
  body->setCenterOfMassTransform(pose);
}

}  // namespace

// The float's bits are stored unchanged, so the index must hold nothing else and be read only
// through the getter.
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
    if (speed2 > limit * limit && speed2 > 0) {
      // Scaling keeps the spin axis: at 14 rad/s with a limit of 7, the velocity is halved.
      body->setAngularVelocity(w * (limit / btSqrt(speed2)));
    }
  }
  // The cap must come before this call, which turns the bodies by their velocities, and the
  // correction after it, since it measures the poses reached.
  btDiscreteDynamicsWorld::integrateTransforms(timeStep);
  CorrectPositions();
}

void BulletDynamicsWorld::predictUnconstraintMotion(btScalar timeStep) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isActive() && !body->isStaticOrKinematicObject()) {
      // The velocities are integrated by the solver; this only damps them and predicts the pose.
      body->applyDamping(timeStep);
      body->predictIntegratedTransform(timeStep, body->getInterpolationWorldTransform());
    }
  }
}

void BulletDynamicsWorld::CorrectPositions() {
  if (m_positionIterations <= 0) {
    return;
  }
  // Rebuilt every step, so no joint pointer from an earlier step is used.
  m_positionJoints.clear();
  for (int i = 0; i < m_constraints.size(); ++i) {
    btTypedConstraint* constraint = m_constraints[i];
    // The type test guards the downcast below.
    if (!constraint->isEnabled() || constraint->getConstraintType() != D6_SPRING_2_CONSTRAINT_TYPE ||
        (!PositionMovable(&constraint->getRigidBodyA()) && !PositionMovable(&constraint->getRigidBodyB()))) {
      continue;
    }
    auto* joint = static_cast<btGeneric6DofSpring2Constraint*>(constraint);
    const btTranslationalLimitMotor2* linear = joint->getTranslationalLimitMotor();
    if (linear->m_lowerLimit == linear->m_upperLimit) {
      m_positionJoints.push_back(joint);
    }
  }
  btDispatcher* dispatcher = getDispatcher();
  bool corrected = true;
  for (int pass = 0; pass < m_positionIterations && corrected; ++pass) {
    corrected = false;
    for (btGeneric6DofSpring2Constraint* joint : m_positionJoints) {
      // The call stands left of the || so that it runs even when an earlier joint already set the
      // flag. A pass that corrects nothing ends the loop.
      corrected = CorrectJoint(*joint) || corrected;
    }
    // Contacts last: of a joint and a floor that disagree, the floor wins.
    for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
      corrected = CorrectContacts(*dispatcher->getManifoldByIndexInternal(i)) || corrected;
    }
  }
}

bool BulletDynamicsWorld::CorrectJoint(btGeneric6DofSpring2Constraint& joint) {
  btRigidBody& a = joint.getRigidBodyA();
  btRigidBody& b = joint.getRigidBodyB();
  const btVector3 anchorA = a.getCenterOfMassTransform() * joint.getFrameOffsetA().getOrigin();
  const btVector3 anchorB = b.getCenterOfMassTransform() * joint.getFrameOffsetB().getOrigin();
  const btVector3 error = anchorB - anchorA;
  if (error.length2() < kJointSlop * kJointSlop) {
    return false;
  }
  const btVector3 ra = anchorA - a.getCenterOfMassPosition();
  const btVector3 rb = anchorB - b.getCenterOfMassPosition();
  const btScalar massA = PositionInverseMass(&a);
  const btScalar massB = PositionInverseMass(&b);
  const btMatrix3x3 inertiaA = PositionInverseInertia(&a);
  const btMatrix3x3 inertiaB = PositionInverseInertia(&b);
  // The point constraint's effective mass: (mA + mB) I - [rA] IA [rA] - [rB] IB [rB].
  const btMatrix3x3 crossA = PositionCross(ra);
  const btMatrix3x3 crossB = PositionCross(rb);
  // This product is zero or negative along its diagonal, so subtracting it below adds the body's
  // turning to k.
  const btMatrix3x3 turnA = crossA * inertiaA * crossA;
  const btMatrix3x3 turnB = crossB * inertiaB * crossB;
  const btScalar m = massA + massB;
  btMatrix3x3 k(m, 0, 0, 0, m, 0, 0, 0, m);
  for (int i = 0; i < 3; ++i) {
    k[i] -= turnA[i] + turnB[i];
  }
  // Written as a negated comparison so that a NaN determinant is rejected along with a
  // near-singular matrix.
  if (!(std::fabs(k.determinant()) > btScalar(1e-12))) {
    return false;
  }
  // Solves k * impulse = error. Without lever arms, inverse masses 1 and 3 and a 0.04 m gap give
  // 0.01: A moves 0.01 towards B, and B moves 0.03 back.
  const btVector3 impulse = k.inverse() * error;
  PositionMove(&a, impulse * massA, inertiaA * ra.cross(impulse));
  PositionMove(&b, -impulse * massB, inertiaB * rb.cross(-impulse));
  return true;
}

bool BulletDynamicsWorld::CorrectContacts(btPersistentManifold& manifold) {
  const btCollisionObject* objectA = manifold.getBody0();
  const btCollisionObject* objectB = manifold.getBody1();
  btRigidBody* a = const_cast<btRigidBody*>(btRigidBody::upcast(objectA));
  btRigidBody* b = const_cast<btRigidBody*>(btRigidBody::upcast(objectB));
  if (manifold.getNumContacts() == 0 || !objectA->hasContactResponse() || !objectB->hasContactResponse() ||
      (!PositionMovable(a) && !PositionMovable(b))) {
    return false;
  }
  bool corrected = false;
  for (int i = 0; i < manifold.getNumContacts(); ++i) {
    const btManifoldPoint& point = manifold.getContactPoint(i);
    // Where the point's two ends are now that the bodies moved.
    const btVector3 onA = objectA->getWorldTransform() * point.m_localPointA;
    const btVector3 onB = objectB->getWorldTransform() * point.m_localPointB;
    const btVector3& normal = point.m_normalWorldOnB;
    // Negative when the ends overlap. The normal stays as collision detection left it, while the
    // ends follow the bodies.
    const btScalar separation = (onA - onB).dot(normal);
    const btScalar correction =
        btClamped(kContactCorrection * (separation + kPositionSlop), -kMaxCorrection, btScalar(0));
    if (correction >= 0) {
      continue;
    }
    const btScalar massA = PositionInverseMass(a);
    const btScalar massB = PositionInverseMass(b);
    const btMatrix3x3 inertiaA = PositionInverseInertia(a);
    const btMatrix3x3 inertiaB = PositionInverseInertia(b);
    // Taken afresh for each point, because correcting the previous one may have moved both bodies.
    const btVector3 ra = onA - objectA->getWorldTransform().getOrigin();
    const btVector3 rb = onB - objectB->getWorldTransform().getOrigin();
    const btVector3 turnA = ra.cross(normal);
    const btVector3 turnB = rb.cross(normal);
    const btScalar k = massA + massB + (inertiaA * turnA).dot(turnA) + (inertiaB * turnB).dot(turnB);
    if (!(k > 0)) {
      continue;
    }
    // The correction is negative, so the push follows the normal, moving A out along it and B the
    // other way. Dividing by k shares the distance by how easily each body moves and turns.
    const btVector3 push = normal * (-correction / k);
    PositionMove(a, push * massA, inertiaA * ra.cross(push));
    PositionMove(b, -push * massB, inertiaB * rb.cross(-push));
    corrected = true;
  }
  return corrected;
}

}  // namespace engine
