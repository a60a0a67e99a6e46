#include "engine/physics/bullet/BulletDistanceConstraint.h"

namespace engine {

BulletDistanceConstraint::BulletDistanceConstraint(btRigidBody& bodyA, btRigidBody& bodyB,
                                                   const btVector3& pivotInA, const btVector3& pivotInB)
    // The contact type keeps Bullet's debug drawer from treating this as one of its own joints.
    : btTypedConstraint(CONTACT_CONSTRAINT_TYPE, bodyA, bodyB), m_pivotInA(pivotInA), m_pivotInB(pivotInB) {}

void BulletDistanceConstraint::SetSpring(btScalar minDistance, btScalar maxDistance, btScalar spring,
                                         btScalar damper) {
  m_minDistance = btMax(btScalar(0), minDistance);
  m_maxDistance = btMax(m_minDistance, maxDistance);
  m_spring = btMax(btScalar(0), spring);
  m_damper = btMax(btScalar(0), damper);
}

btVector3 BulletDistanceConstraint::GetWorldPivotA() const {
  return m_rbA.getCenterOfMassTransform() * m_pivotInA;
}

btScalar BulletDistanceConstraint::GetDistance() const {
  btVector3 a = m_rbA.getCenterOfMassTransform() * m_pivotInA;
  btVector3 b = m_rbB.getCenterOfMassTransform() * m_pivotInB;
  return (b - a).length();
}

void BulletDistanceConstraint::getInfo1(btConstraintInfo1* info) {
  info->nub = 0;
  btScalar d = GetDistance();
  bool outside = d > m_maxDistance || d < m_minDistance;
  info->m_numConstraintRows = outside && (m_spring > 0 || m_damper > 0) ? 1 : 0;
}

void BulletDistanceConstraint::getInfo2(btConstraintInfo2* info) {
  const btTransform& ta = m_rbA.getCenterOfMassTransform();
  const btTransform& tb = m_rbB.getCenterOfMassTransform();
  btVector3 ra = ta.getBasis() * m_pivotInA;
  btVector3 rb = tb.getBasis() * m_pivotInB;
  btVector3 delta = (tb.getOrigin() + rb) - (ta.getOrigin() + ra);
  btScalar d = delta.length();
  btVector3 n = d > SIMD_EPSILON ? delta / d : btVector3(0, 1, 0);
  // With J = (n, ra x n, -n, -(rb x n)), J v is minus the rate at which the distance grows; an
  // impulse along J pulls A towards B when positive.
  btVector3 angA = ra.cross(n);
  btVector3 angB = rb.cross(n);
  for (int k = 0; k < 3; ++k) {
    info->m_J1linearAxis[k] = n[k];
    info->m_J1angularAxis[k] = angA[k];
    info->m_J2linearAxis[k] = -n[k];
    info->m_J2angularAxis[k] = -angB[k];
  }
  // The spring F = k x + c v solved implicitly for this row alone: with K the row's inverse
  // effective mass and u the row's velocity now, the impulse over the step h is
  //   lambda = (h k x - (h² k + h c) u) / (1 + K (h² k + h c)),
  // applied exactly (equal bounds), which stays stable for stiff ropes at the physics step.
  const btScalar h = btScalar(1) / info->fps;
  const btScalar K = m_rbA.getInvMass() + m_rbB.getInvMass() +
                     angA.dot(m_rbA.getInvInertiaTensorWorld() * angA) +
                     angB.dot(m_rbB.getInvInertiaTensorWorld() * angB);
  // The velocities the step will see: the bodies' own plus what gravity and forces add this step.
  auto velocity = [h](const btRigidBody& b) {
    return b.getLinearVelocity() + b.getTotalForce() * (b.getInvMass() * h);
  };
  auto spin = [h](const btRigidBody& b) {
    return b.getAngularVelocity() + b.getInvInertiaTensorWorld() * b.getTotalTorque() * h;
  };
  const btScalar u =
      n.dot(velocity(m_rbA)) + angA.dot(spin(m_rbA)) - n.dot(velocity(m_rbB)) - angB.dot(spin(m_rbB));
  const bool stretched = d > m_maxDistance;
  const btScalar x = stretched ? d - m_maxDistance : d - m_minDistance;
  const btScalar soft = h * h * m_spring + h * m_damper;
  btScalar lambda = (h * m_spring * x - soft * u) / (btScalar(1) + K * soft);
  // Beyond the range it only pulls; inside the minimum it only pushes.
  lambda = stretched ? btMax(btScalar(0), lambda) : btMin(btScalar(0), lambda);
  info->m_constraintError[0] = 0;
  info->m_lowerLimit[0] = lambda;
  info->m_upperLimit[0] = lambda;
  info->cfm[0] = 0;
}

}  // namespace engine
