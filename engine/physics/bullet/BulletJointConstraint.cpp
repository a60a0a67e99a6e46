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
  // The velocities the step will see: the bodies' own plus what forces add this step.
  auto spin = [h](const btRigidBody& b) {
    return b.getAngularVelocity() + b.getInvInertiaTensorWorld() * b.getTotalTorque() * h;
  };
  const btVector3 spinA = spin(m_rbA);
  const btVector3 spinB = spin(m_rbB);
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
    // The angle grows at u = J v; the spring F = k x + c u is solved implicitly for this row
    // alone (K its inverse effective mass) and applied exactly, as the distance joint does.
    btScalar x = getAngle(i) - m_driveTarget[i];
    x = btNormalizeAngle(x);
    const btScalar u = axis.dot(spinA) - axis.dot(spinB);
    const btScalar K =
        axis.dot(m_rbA.getInvInertiaTensorWorld() * axis) + axis.dot(m_rbB.getInvInertiaTensorWorld() * axis);
    const btScalar soft = h * h * m_driveSpring[i] + h * m_driveDamper[i];
    const btScalar lambda = -(h * m_driveSpring[i] * x + soft * u) / (btScalar(1) + K * soft);
    info->m_constraintError[s] = 0;
    info->m_lowerLimit[s] = lambda;
    info->m_upperLimit[s] = lambda;
    info->cfm[s] = 0;
    ++row;
  }
}

}  // namespace engine
