#include "engine/physics/bullet/BulletJointConstraint.h"

namespace engine {

namespace {

// Radians kept between an axis and its stops before its stop rows may be left out.
constexpr btScalar kStopMargin = btScalar(0.05);

}  // namespace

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
  Unpark();
  btGeneric6DofSpring2Constraint::getInfo1(info);
  // A limited axis always has two rows in Bullet's generic constraint, one per stop, even far from
  // both. Each stop row only pushes once the joint would pass it within the step, so an axis whose
  // stops the current relative turn cannot reach this step (with room to spare) is left out: with
  // a ragdoll's many limited axes solved at many iterations that halves the solver's work.
  const btVector3 turn = m_rbB.getAngularVelocity() - m_rbA.getAngularVelocity();
  for (int i = 0; i < 3; ++i) {
    btRotationalLimitMotor2& limit = m_angularLimits[i];
    if (limit.m_currentLimit != 4 || limit.m_enableMotor || limit.m_enableSpring) {
      continue;
    }
    const btScalar angle = getAngle(i);
    const btScalar reach = btFabs(turn.dot(getAxis(i))) * m_stepSeconds * btScalar(2) + kStopMargin;
    if (angle - limit.m_loLimit > reach && limit.m_hiLimit - angle > reach) {
      m_parkedLo[i] = limit.m_loLimit;
      m_parkedHi[i] = limit.m_hiLimit;
      m_parked[i] = true;
      // Free for this solve only (low above high); the stops come back once the rows are built.
      limit.m_loLimit = 1;
      limit.m_hiLimit = -1;
      limit.m_currentLimit = 0;
      info->m_numConstraintRows -= 2;
    }
  }
  m_baseRows = info->m_numConstraintRows;
  for (int i = 0; i < 3; ++i) {
    if (Driven(i)) {
      ++info->m_numConstraintRows;
    }
  }
  if (info->m_numConstraintRows == 0) {
    Unpark();  // no rows, so no getInfo2 to put the stops back
  }
}

void BulletJointConstraint::Unpark() {
  for (int i = 0; i < 3; ++i) {
    if (m_parked[i]) {
      m_angularLimits[i].m_loLimit = m_parkedLo[i];
      m_angularLimits[i].m_hiLimit = m_parkedHi[i];
      m_parked[i] = false;
    }
  }
}

void BulletJointConstraint::getInfo2(btConstraintInfo2* info) {
  btGeneric6DofSpring2Constraint::getInfo2(info);
  Unpark();
  const btScalar h = btScalar(1) / info->fps;
  m_stepSeconds = h;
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
