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
///
/// One addition, off until asked for (off, the solver is Bullet's bit for bit): ground passes
/// after the iterations. Each solves the contacts with static or kinematic objects once more,
/// then every joint row in order of how far its bodies are from those contacts (through joints),
/// each pushing only the body farther away (of two at the ground, the heavier). A heavy body
/// landing on a light one it is joined to, a ragdoll on its feet, is stopped by it instead of
/// driving it into the floor. Contacts between moving bodies stay out: held there, a body would
/// stop being pushed by what rests on it at all.
ATTRIBUTE_ALIGNED16(class) BulletConstraintSolver final : public btSequentialImpulseConstraintSolver {
 public:
  BT_DECLARE_ALIGNED_ALLOCATOR();

  BulletConstraintSolver();

  /// Ground passes after the iterations (0: none).
  void SetGroundPasses(int passes) {
    m_groundPasses = passes;
  }

  btScalar solveGroupCacheFriendlySetup(btCollisionObject * *bodies, int numBodies,
                                        btPersistentManifold** manifolds, int numManifolds,
                                        btTypedConstraint** constraints, int numConstraints,
                                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer) override;

  /// The iterations, then the ground passes.
  btScalar solveGroupCacheFriendlyIterations(
      btCollisionObject * *bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
      btIDebugDraw* debugDrawer) override;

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
  /// Works out how far each solver body is from the ground, and the order of the ground pass.
  void PrepareGroundPass();
  void GroundPass();

  int m_groundPasses = 0;
  /// A joint row of the ground passes: where in the pool, which of its bodies holds, the other
  /// body's effective mass for the row, and the row's level (the nearer body's distance from the
  /// ground, in joints).
  struct GroundRow {
    int index;
    bool holdA;
    btScalar inverseShare;
    int level;
  };
  btAlignedObjectArray<char> m_groundFixed;
  btAlignedObjectArray<int> m_groundLevel;
  btAlignedObjectArray<int> m_groundLevelStart;
  btAlignedObjectArray<int> m_groundEdgeStart;
  btAlignedObjectArray<int> m_groundEdges;
  btAlignedObjectArray<int> m_groundQueue;
  btAlignedObjectArray<int> m_groundContacts;
  btAlignedObjectArray<GroundRow> m_groundScratch;
  btAlignedObjectArray<GroundRow> m_groundRows;
};

}  // namespace engine
