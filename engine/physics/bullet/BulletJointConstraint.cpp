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

bool BulletJointConstraint::OnlyStops() const {
  if (m_rotateOrder != RO_XYZ) {
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    const btRotationalLimitMotor2& angular = m_angularLimits[i];
    if (angular.m_enableMotor || angular.m_enableSpring || m_linearLimits.m_enableMotor[i] ||
        m_linearLimits.m_enableSpring[i]) {
      return false;
    }
    // Bullet's constraint only ever marks an axis free (0), locked (3) or limited (4).
    const int linear = m_linearLimits.m_currentLimit[i];
    if ((angular.m_currentLimit != 0 && angular.m_currentLimit != 3 && angular.m_currentLimit != 4) ||
        (linear != 0 && linear != 3 && linear != 4)) {
      return false;
    }
  }
  return true;
}

int BulletJointConstraint::AxisStopRows(btConstraintInfo2* info, int row, const btVector3& axis,
                                        bool rotational, int limit, btScalar error, btScalar errorHi,
                                        btScalar bounce, btScalar erp, btScalar cfm, btScalar vel,
                                        bool rotAllowed, const btVector3& relA, const btVector3& relB) const {
  const int rows = limit == 4 ? 2 : (limit == 3 ? 1 : 0);
  // Bullet's sign: a turn past a stop is corrected the other way from a slide past one.
  const btScalar sign = rotational ? btScalar(-1) : btScalar(1);
  for (int k = 0; k < rows; ++k) {
    const int s = (row + k) * info->rowskip;
    btScalar* j1 = rotational ? info->m_J1angularAxis : info->m_J1linearAxis;
    btScalar* j2 = rotational ? info->m_J2angularAxis : info->m_J2linearAxis;
    for (int c = 0; c < 3; ++c) {
      j1[s + c] = axis[c];
      j2[s + c] = -axis[c];
    }
    if (!rotational) {
      btVector3 turnA = relA.cross(axis);
      btVector3 turnB = relB.cross(axis);
      if (m_hasStaticBody && !rotAllowed) {
        turnA *= m_factA;
        turnB *= m_factB;
      }
      for (int c = 0; c < 3; ++c) {
        info->m_J1angularAxis[s + c] = turnA[c];
        info->m_J2angularAxis[s + c] = -turnB[c];
      }
    }
    btScalar& rhs = info->m_constraintError[s];
    if (limit == 3) {
      rhs = info->fps * erp * error * sign;
      info->m_lowerLimit[s] = -SIMD_INFINITY;
      info->m_upperLimit[s] = SIMD_INFINITY;
      info->cfm[s] = cfm;
      continue;
    }
    // Two stops: the low one pushes one way only, the high one the other; either may take the
    // bounce instead when the joint is moving into it.
    const bool low = k == 0;
    rhs = info->fps * erp * (low ? error : errorHi) * sign;
    const bool intoStop = (rotational == low) ? rhs - vel * erp > 0 : rhs - vel * erp < 0;
    if (intoStop) {
      const btScalar bounced = -bounce * vel;
      if ((rotational == low) ? bounced > rhs : bounced < rhs) {
        rhs = bounced;
      }
    }
    const bool pushesUp = rotational == low;
    info->m_lowerLimit[s] = pushesUp ? btScalar(0) : -SIMD_INFINITY;
    info->m_upperLimit[s] = pushesUp ? SIMD_INFINITY : btScalar(0);
    info->cfm[s] = cfm;
  }
  return rows;
}

void BulletJointConstraint::StopRows(btConstraintInfo2* info) {
  const btTransform& transA = m_rbA.getCenterOfMassTransform();
  const btTransform& transB = m_rbB.getCenterOfMassTransform();
  const btVector3& linVelA = m_rbA.getLinearVelocity();
  const btVector3& linVelB = m_rbB.getLinearVelocity();
  const btVector3& angVelA = m_rbA.getAngularVelocity();
  const btVector3& angVelB = m_rbB.getAngularVelocity();
  const btVector3 none(0, 0, 0);
  int row = 0;
  // The angular stops first, as Bullet orders them for stability.
  for (int i = 0; i < 3; ++i) {
    btRotationalLimitMotor2& limit = m_angularLimits[i];
    if (limit.m_currentLimit == 0) {
      continue;
    }
    // An axis without its own ERP or CFM keeps the solver's, as read from the first row.
    const int flags = m_flags >> ((i + 3) * BT_6DOF_FLAGS_AXIS_SHIFT2);
    if ((flags & BT_6DOF_FLAGS_CFM_STOP2) == 0) {
      limit.m_stopCFM = info->cfm[0];
    }
    if ((flags & BT_6DOF_FLAGS_ERP_STOP2) == 0) {
      limit.m_stopERP = info->erp;
    }
    if ((flags & BT_6DOF_FLAGS_CFM_MOTO2) == 0) {
      limit.m_motorCFM = info->cfm[0];
    }
    if ((flags & BT_6DOF_FLAGS_ERP_MOTO2) == 0) {
      limit.m_motorERP = info->erp;
    }
    const btVector3 axis = getAxis(i);
    const btScalar vel = limit.m_currentLimit == 4 ? angVelA.dot(axis) - angVelB.dot(axis) : btScalar(0);
    row += AxisStopRows(info, row, axis, true, limit.m_currentLimit, limit.m_currentLimitError,
                        limit.m_currentLimitErrorHi, limit.m_bounce, limit.m_stopERP, limit.m_stopCFM, vel,
                        true, none, none);
  }
  const btVector3 relA = m_calculatedTransformA.getOrigin() - transA.getOrigin();
  const btVector3 relB = m_calculatedTransformB.getOrigin() - transB.getOrigin();
  // Bullet's test of whether the angular stops across a linear axis are pressed.
  constexpr double kPressed = 1.0e-3;
  const auto pressed = [this](int i) {
    const btRotationalLimitMotor2& limit = m_angularLimits[i];
    return (limit.m_currentLimit == 3 &&
            (limit.m_currentLimitError < -kPressed || limit.m_currentLimitError > kPressed)) ||
           (limit.m_currentLimit == 4 &&
            (limit.m_currentLimitError < -kPressed || limit.m_currentLimitErrorHi > kPressed));
  };
  for (int i = 0; i < 3; ++i) {
    const int limit = m_linearLimits.m_currentLimit[i];
    if (limit == 0) {
      continue;
    }
    const int flags = m_flags >> (i * BT_6DOF_FLAGS_AXIS_SHIFT2);
    const btScalar cfm = (flags & BT_6DOF_FLAGS_CFM_STOP2) != 0 ? m_linearLimits.m_stopCFM[i] : info->cfm[0];
    const btScalar erp = (flags & BT_6DOF_FLAGS_ERP_STOP2) != 0 ? m_linearLimits.m_stopERP[i] : info->erp;
    const btVector3 axis = m_calculatedTransformA.getBasis().getColumn(i);
    const bool rotAllowed = !(pressed((i + 1) % 3) && pressed((i + 2) % 3));
    const btScalar vel = limit == 4 ? linVelA.dot(axis) - linVelB.dot(axis) : btScalar(0);
    row += AxisStopRows(info, row, axis, false, limit, m_linearLimits.m_currentLimitError[i],
                        m_linearLimits.m_currentLimitErrorHi[i], m_linearLimits.m_bounce[i], erp, cfm, vel,
                        rotAllowed, relA, relB);
  }
}

void BulletJointConstraint::getInfo2(btConstraintInfo2* info) {
  if (OnlyStops()) {
    StopRows(info);
  } else {
    btGeneric6DofSpring2Constraint::getInfo2(info);
  }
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
