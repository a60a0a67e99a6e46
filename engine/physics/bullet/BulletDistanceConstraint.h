#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

/// A spring joint for Bullet: it lets the two anchors move freely while their distance stays
/// within [minDistance, maxDistance] and pulls (or pushes) them back with a spring and damper
/// once it leaves that range. The spring is solved implicitly along the anchor line, so stiff
/// ropes stay stable at the physics step. Anchors are given in each body's centre-of-mass frame.
ATTRIBUTE_ALIGNED16(class) BulletDistanceConstraint final : public btTypedConstraint {
 public:
  BT_DECLARE_ALIGNED_ALLOCATOR();

  BulletDistanceConstraint(btRigidBody & bodyA, btRigidBody & bodyB, const btVector3& pivotInA,
                           const btVector3& pivotInB);

  void SetPivots(const btVector3& pivotInA, const btVector3& pivotInB) {
    m_pivotInA = pivotInA;
    m_pivotInB = pivotInB;
  }
  /// Range in metres, spring in N/m, damper in N s/m.
  void SetSpring(btScalar minDistance, btScalar maxDistance, btScalar spring, btScalar damper);
  /// Current distance between the anchors.
  btScalar GetDistance() const;
  /// World position of the anchor on body A.
  btVector3 GetWorldPivotA() const;

  void getInfo1(btConstraintInfo1 * info) override;
  void getInfo2(btConstraintInfo2 * info) override;
  void setParam(int, btScalar, int) override {}
  btScalar getParam(int, int) const override {
    return 0;
  }

 private:
  btVector3 m_pivotInA;
  btVector3 m_pivotInB;
  btScalar m_minDistance = 0;
  btScalar m_maxDistance = 0;
  btScalar m_spring = 0;
  btScalar m_damper = 0;
};

}  // namespace engine
