/*
 * Solves constraint rows one at a time with SSE2. RowVelocities measures how the bodies' pending
 * velocity changes move along a row, RowSolve turns the remaining error into a clamped impulse,
 * and RowApply writes that into both bodies, so the next row already sees it. solveSingleIteration
 * runs this over joint, contact and friction rows. The static row functions wrap the same template
 * for Bullet's function pointers, which matter when a pass is handed to the base class. Each row's
 * impulse total and each solver body's velocity deltas carry over from pass to pass.
 */
#include "engine/physics/bullet/BulletConstraintSolver.h"

#include <emmintrin.h>

namespace engine {

namespace {

static_assert(sizeof(btVector3) == 4 * sizeof(float) && sizeof(btScalar) == sizeof(float),
              "the SSE rows need Bullet's single-precision four-float vectors");

inline __m128 RowLoad(const btVector3& v) {
  return _mm_loadu_ps(v.m_floats);
}

// The change of the row's relative velocity that the bodies' pending velocity changes make: the
// four dot products at once, each summed x + y + z left to right as btVector3::dot does, so the
// rounding matches Bullet's scalar rows.
inline void RowVelocities(const btSolverBody& bodyA, const btSolverBody& bodyB, const btSolverConstraint& row,
                          float& dotA, float& dotB) {
  __m128 linearA = _mm_mul_ps(RowLoad(row.m_contactNormal1), RowLoad(bodyA.m_deltaLinearVelocity));
  __m128 angularA = _mm_mul_ps(RowLoad(row.m_relpos1CrossNormal), RowLoad(bodyA.m_deltaAngularVelocity));
  __m128 linearB = _mm_mul_ps(RowLoad(row.m_contactNormal2), RowLoad(bodyB.m_deltaLinearVelocity));
  __m128 angularB = _mm_mul_ps(RowLoad(row.m_relpos2CrossNormal), RowLoad(bodyB.m_deltaAngularVelocity));
  // Turns four products into four component vectors: linearA then holds the x terms of all four,
  // angularA the y terms, linearB the z terms. angularB holds the w terms and is left out of the
  // sum.
  _MM_TRANSPOSE4_PS(linearA, angularA, linearB, angularB);
  // After the transpose the rows hold the x, y, z (and w) terms of the four products.
  alignas(16) float dots[4];
  _mm_store_ps(dots, _mm_add_ps(_mm_add_ps(linearA, angularA), linearB));
  dotA = dots[0] + dots[1];
  dotB = dots[2] + dots[3];
}

// Adds an impulse's velocity changes to x, y and z only: Bullet's scalar vectors never write w.
inline void RowApply(btSolverBody& body, const btVector3& normal, const btVector3& angular, float impulse) {
  // A solver body without an original body takes no velocity change, so its deltas stay as they
  // are.
  if (body.m_originalBody == nullptr) {
    return;
  }
  // _mm_set_epi32 takes the highest lane first, so the zero lands on w and masks it out.
  const __m128 xyz = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
  const __m128 magnitude = _mm_set1_ps(impulse);
  // (normal * invMass) * impulse * linearFactor, and angular * (impulse * angularFactor).
  const __m128 linear =
      _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(RowLoad(normal), RowLoad(body.m_invMass)), magnitude),
                 RowLoad(body.m_linearFactor));
  // The grouping of the factors matters here and above: regrouping them could change the rounding.
  const __m128 turn = _mm_mul_ps(RowLoad(angular), _mm_mul_ps(magnitude, RowLoad(body.m_angularFactor)));
  _mm_storeu_ps(body.m_deltaLinearVelocity.m_floats,
                _mm_add_ps(RowLoad(body.m_deltaLinearVelocity), _mm_and_ps(linear, xyz)));
  _mm_storeu_ps(body.m_deltaAngularVelocity.m_floats,
                _mm_add_ps(RowLoad(body.m_deltaAngularVelocity), _mm_and_ps(turn, xyz)));
}

// One row update: the impulse that removes the row's velocity error, clamped to the row's lower
// limit and, when `kUpper`, its upper one, then handed to both bodies.
template <bool kUpper>
[[gnu::always_inline]] inline btScalar RowSolve(btSolverBody& bodyA, btSolverBody& bodyB,
                                                const btSolverConstraint& row) {
  float dotA = 0.0f;
  float dotB = 0.0f;
  RowVelocities(bodyA, bodyB, row, dotA, dotB);
  // m_cfm softens the row: the more impulse it has already gathered, the less it asks for.
  float delta = row.m_rhs - row.m_appliedImpulse * row.m_cfm;
  delta -= dotA * row.m_jacDiagABInv;
  delta -= dotB * row.m_jacDiagABInv;
  const float sum = row.m_appliedImpulse + delta;
  // The limits bound the accumulated impulse, not this update, so a later pass can take back
  // earlier push. With 2 applied, a delta of -5 and a lower limit of 0, the sum is -3, so delta
  // becomes -2 and the total 0.
  if (sum < row.m_lowerLimit) {
    delta = row.m_lowerLimit - row.m_appliedImpulse;
    row.m_appliedImpulse = row.m_lowerLimit;
  } else if (kUpper && sum > row.m_upperLimit) {
    delta = row.m_upperLimit - row.m_appliedImpulse;
    row.m_appliedImpulse = row.m_upperLimit;
  } else {
    row.m_appliedImpulse = sum;
  }
  // Both bodies get the same delta; any opposite direction for B must already be in the row's
  // second normal and angular component.
  RowApply(bodyA, row.m_contactNormal1, row.m_angularComponentA, delta);
  RowApply(bodyB, row.m_contactNormal2, row.m_angularComponentB, delta);
  // The solver sums these squared for its early exit; Bullet divides in double precision.
  return static_cast<btScalar>(delta * (1.0 / row.m_jacDiagABInv));
}

}  // namespace

btScalar BulletConstraintSolver::SolveGeneric(btSolverBody& bodyA, btSolverBody& bodyB,
                                              const btSolverConstraint& row) {
  return RowSolve<true>(bodyA, bodyB, row);
}

// Never reads m_upperLimit, because the upper test drops out when `kUpper` is false.
btScalar BulletConstraintSolver::SolveLowerLimit(btSolverBody& bodyA, btSolverBody& bodyB,
                                                 const btSolverConstraint& row) {
  return RowSolve<false>(bodyA, bodyB, row);
}

void BulletConstraintSolver::InstallRows() {
  setConstraintRowSolverGeneric(&BulletConstraintSolver::SolveGeneric);
  setConstraintRowSolverLowerLimit(&BulletConstraintSolver::SolveLowerLimit);
}

BulletConstraintSolver::BulletConstraintSolver() {
  InstallRows();
}

btScalar BulletConstraintSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
  const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  // Must follow the base setup, which may have replaced the row functions.
  InstallRows();
  return result;
}

btScalar BulletConstraintSolver::solveSingleIteration(int iteration, btCollisionObject** bodies,
                                                      int numBodies, btPersistentManifold** manifolds,
                                                      int numManifolds, btTypedConstraint** constraints,
                                                      int numConstraints, const btContactSolverInfo& info,
                                                      btIDebugDraw* debugDrawer) {
  if ((info.m_solverMode & (SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS)) !=
          0 ||
      info.m_leastSquaresResidualThreshold > 0 ||
      m_tmpSolverContactRollingFrictionConstraintPool.size() > 0) {
    return btSequentialImpulseConstraintSolver::solveSingleIteration(iteration, bodies, numBodies, manifolds,
                                                                     numManifolds, constraints,
                                                                     numConstraints, info, debugDrawer);
  }
  btScalar residual = 0;
  // Keeps the largest squared residual rather than a sum: rows returning -3 and 2 leave 9.
  const auto keep = [&residual](btScalar r) { residual = btMax(residual, r * r); };
  const int jointRows = m_tmpSolverNonContactConstraintPool.size();
  for (int j = 0; j < jointRows; ++j) {
    const btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[m_orderNonContactConstraintPool[j]];
    // A joint row can ask for more passes than the solver's own count. With an override of 20 and
    // m_numIterations of 10, it runs in passes 0 to 19, while passes 10 to 19 stop before contacts
    // and friction.
    if (iteration < row.m_overrideNumSolverIterations) {
      keep(RowSolve<true>(m_tmpSolverBodyPool[row.m_solverBodyIdA], m_tmpSolverBodyPool[row.m_solverBodyIdB],
                          row));
    }
  }
  if (iteration >= info.m_numIterations) {
    return residual;
  }
  for (int j = 0; j < numConstraints; ++j) {
    if (constraints[j]->isEnabled()) {
      // Both indices are fetched before any reference into the pool is taken, since adding a body
      // can grow the pool and move its elements.
      const int a = getOrInitSolverBody(constraints[j]->getRigidBodyA(), info.m_timeStep);
      const int b = getOrInitSolverBody(constraints[j]->getRigidBodyB(), info.m_timeStep);
      constraints[j]->solveConstraintObsolete(m_tmpSolverBodyPool[a], m_tmpSolverBodyPool[b],
                                              info.m_timeStep);
    }
  }
  const int contactRows = m_tmpSolverContactConstraintPool.size();
  for (int j = 0; j < contactRows; ++j) {
    const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_orderTmpConstraintPool[j]];
    keep(RowSolve<false>(m_tmpSolverBodyPool[row.m_solverBodyIdA], m_tmpSolverBodyPool[row.m_solverBodyIdB],
                         row));
  }
  // Friction is bounded by what its contact pushes this pass.
  const int frictionRows = m_tmpSolverContactFrictionConstraintPool.size();
  for (int j = 0; j < frictionRows; ++j) {
    btSolverConstraint& row = m_tmpSolverContactFrictionConstraintPool[m_orderFrictionConstraintPool[j]];
    // Reads the contact's total after the loop above has updated it, so contacts must be solved
    // before friction.
    const btScalar pushed = m_tmpSolverContactConstraintPool[row.m_frictionIndex].m_appliedImpulse;
    if (pushed > btScalar(0)) {
      // With friction 0.5 and a push of 10 the limits are -5 and 5. If the push was 12 a pass
      // earlier and the row had gathered 6, a sum still above 5 gives a delta of -1, handing back
      // the excess.
      row.m_lowerLimit = -(row.m_friction * pushed);
      row.m_upperLimit = row.m_friction * pushed;
      keep(RowSolve<true>(m_tmpSolverBodyPool[row.m_solverBodyIdA], m_tmpSolverBodyPool[row.m_solverBodyIdB],
                          row));
    }
  }
  return residual;
}

}  // namespace engine
