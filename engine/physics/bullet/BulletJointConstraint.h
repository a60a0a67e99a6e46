#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

/// The six-axis joint for Bullet: Bullet's generic constraint for the axes and limits, with the
/// angular drives solved here. Bullet's own angular springs estimate the inertia about an axis
/// from the whole distance to the anchor, so about an axis through the body's centre (a limb's
/// twist) they let through stiffness and damping that feed energy in and spin the body up. These
/// drives instead are soft constraint rows (the implicit spring's error reduction and mixing),
/// solved with the joint's other rows, so any spring and damper stay stable at the physics step.
ATTRIBUTE_ALIGNED16(class) BulletJointConstraint final : public btGeneric6DofSpring2Constraint {
 public:
  BT_DECLARE_ALIGNED_ALLOCATOR();

  BulletJointConstraint(btRigidBody & bodyA, btRigidBody & bodyB, const btTransform& frameInA,
                        const btTransform& frameInB);

  /// A spring (N m per radian) and damper (N m s per radian) turning angular axis `axis` (0 x,
  /// 1 y, 2 z) towards `target` radians; both 0 switch the drive off.
  void SetAngularDrive(int axis, btScalar spring, btScalar damper, btScalar target);

  void getInfo1(btConstraintInfo1 * info) override;
  void getInfo2(btConstraintInfo2 * info) override;

 private:
  bool Driven(int axis) const {
    return m_driveSpring[axis] > 0 || m_driveDamper[axis] > 0;
  }

  /// Puts back the stops of axes left free for the current solve.
  void Unpark();
  /// True when Bullet's rows for this joint are only stops (no motor or spring of Bullet's, angles
  /// in x-y-z order): `StopRows` then writes them itself.
  bool OnlyStops() const;
  /// Bullet's rows for the current stops, the same numbers its generic constraint writes, without
  /// its per-axis copies and general cases.
  void StopRows(btConstraintInfo2 * info);
  /// Writes the rows of one stopped axis from `row` on and returns how many: a locked axis has
  /// one, a limited one two. `relA` and `relB` lead from the bodies to the joint's frames.
  int AxisStopRows(btConstraintInfo2 * info, int row, const btVector3& axis, bool rotational, int limit,
                   btScalar error, btScalar errorHi, btScalar bounce, btScalar erp, btScalar cfm,
                   btScalar vel, bool rotAllowed, const btVector3& relA, const btVector3& relB) const;

  btScalar m_driveSpring[3] = {0, 0, 0};
  btScalar m_driveDamper[3] = {0, 0, 0};
  btScalar m_driveTarget[3] = {0, 0, 0};
  int m_baseRows = 0;
  // Angular axes whose stop rows this solve leaves out, with their stops to put back.
  bool m_parked[3] = {false, false, false};
  btScalar m_parkedLo[3] = {0, 0, 0};
  btScalar m_parkedHi[3] = {0, 0, 0};
  // The last step's length, s (the rows are built before the solver hands it over).
  btScalar m_stepSeconds = btScalar(0.02);
};

}  // namespace engine
