#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

/// Bullet's sequential-impulse solver with its two constraint-row updates written with SSE2 for
/// the library's float layout. The distribution's Bullet is built without its own SIMD rows, and
/// row solving is the largest single cost of a ragdoll step (every joint row, every iteration).
/// Both rows do exactly what Bullet's scalar reference rows do, in the same order of operations,
/// so a world gives bit-identical results with either (a test holds them side by side).
/// Bullet picks its row functions again whenever the solver mode's SIMD flag changes (at the
/// first step), so they are put back after every setup.
ATTRIBUTE_ALIGNED16(class) BulletConstraintSolver final : public btSequentialImpulseConstraintSolver {
 public:
  BT_DECLARE_ALIGNED_ALLOCATOR();

  BulletConstraintSolver();

  btScalar solveGroupCacheFriendlySetup(btCollisionObject * *bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

  /// One pass over the rows, calling the rows below directly: Bullet's own pass reaches each row
  /// through two calls, a third of the pass's cost for a ragdoll. The same rows in the same order
  /// (joint rows while their iteration count lasts, then the obsolete constraint hook, contacts,
  /// friction), the same residual. Solver modes the game never sets (random order, interleaved
  /// friction, rolling friction, a residual threshold) are left to Bullet's pass.
  btScalar solveSingleIteration(int iteration, btCollisionObject** bodies, int numBodies,
                                btPersistentManifold** manifolds, int numManifolds,
                                btTypedConstraint** constraints, int numConstraints,
                                const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

  /// A row with lower and upper impulse limits (joint rows, friction).
  static btScalar SolveGeneric(btSolverBody & bodyA, btSolverBody & bodyB, const btSolverConstraint& row);
  /// A row with only a lower limit (contact normals).
  static btScalar SolveLowerLimit(btSolverBody & bodyA, btSolverBody & bodyB, const btSolverConstraint& row);

 private:
  /// Makes this solver use the two rows above.
  void InstallRows();
};

}  // namespace engine
