#include "engine/physics/bullet/BulletJointConstraint.h"

namespace engine {

BulletJointConstraint::BulletJointConstraint(btRigidBody& bodyA, btRigidBody& bodyB,
                                             const btTransform& frameInA, const btTransform& frameInB)
    : btGeneric6DofSpring2Constraint(bodyA, bodyB, frameInA, frameInB, RO_XYZ) {}

void BulletJointConstraint::SetAngularDrive(int axis, btScalar spring, btScalar damper, btScalar target) {
  if (axis < 0 || axis > 2) {
    return;
  }
  m_driveSpring[axis] = btMax(btScalar(0), spring);
  m_driveDamper[axis] = btMax(btScalar(0), damper);
  m_driveTarget[axis] = target;
}

void BulletJointConstraint::getInfo1(btConstraintInfo1* info) {
  btGeneric6DofSpring2Constraint::getInfo1(info);
  m_baseRows = info->m_numConstraintRows;
  for (int i = 0; i < 3; ++i) {
    if (Driven(i)) {
      ++info->m_numConstraintRows;
    }
  }
}

void BulletJointConstraint::getInfo2(btConstraintInfo2* info) {
  btGeneric6DofSpring2Constraint::getInfo2(info);
  const btScalar h = btScalar(1) / info->fps;
  int row = m_baseRows;
  for (int i = 0; i < 3; ++i) {
    if (!Driven(i)) {
      continue;
    }
    const int s = row * info->rowskip;
    const btVector3 axis = getAxis(i);
    for (int k = 0; k < 3; ++k) {
      info->m_J1angularAxis[s + k] = axis[k];
      if (info->m_J2angularAxis != nullptr) {
        info->m_J2angularAxis[s + k] = -axis[k];
      }
    }
    // A soft row, solved together with the joint's other rows: the spring F = k x + c x' as an
    // implicit constraint, error reduction h k / (h k + c) and mixing 1 / (h (h k + c)). The
    // angle grows with J v, and Bullet's mixing for joint rows is relative to the row's inverse
    // effective mass K, hence the division.
    const btScalar x = btNormalizeAngle(getAngle(i) - m_driveTarget[i]);
    const btScalar stiff = h * m_driveSpring[i] + m_driveDamper[i];
    const btScalar K =
        axis.dot(m_rbA.getInvInertiaTensorWorld() * axis) + axis.dot(m_rbB.getInvInertiaTensorWorld() * axis);
    info->m_constraintError[s] = -info->fps * (h * m_driveSpring[i] / stiff) * x;
    info->cfm[s] = K > SIMD_EPSILON ? btScalar(1) / (h * stiff * K) : btScalar(0);
    info->m_lowerLimit[s] = -SIMD_INFINITY;
    info->m_upperLimit[s] = SIMD_INFINITY;
    ++row;
  }
}

}  // namespace engine
