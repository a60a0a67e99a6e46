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
// Adds `delta` to the row's accumulated impulse within its lower limit and, when `kUpper`, its
// upper one; returns the part of it that was added.
template <bool kUpper>
[[gnu::always_inline]] inline float RowAccumulate(const btSolverConstraint& row, float delta) {
  const float sum = row.m_appliedImpulse + delta;
  if (sum < row.m_lowerLimit) {
    delta = row.m_lowerLimit - row.m_appliedImpulse;
    row.m_appliedImpulse = row.m_lowerLimit;
  } else if (kUpper && sum > row.m_upperLimit) {
    delta = row.m_upperLimit - row.m_appliedImpulse;
    row.m_appliedImpulse = row.m_upperLimit;
  } else {
    row.m_appliedImpulse = sum;
  }
  return delta;
}

template <bool kUpper>
[[gnu::always_inline]] inline btScalar RowSolve(btSolverBody& bodyA, btSolverBody& bodyB,
                                                const btSolverConstraint& row) {
  float dotA = 0.0f;
  float dotB = 0.0f;
  RowVelocities(bodyA, bodyB, row, dotA, dotB);
  float delta = row.m_rhs - row.m_appliedImpulse * row.m_cfm;
  delta -= dotA * row.m_jacDiagABInv;
  delta -= dotB * row.m_jacDiagABInv;
  delta = RowAccumulate<kUpper>(row, delta);
  RowApply(bodyA, row.m_contactNormal1, row.m_angularComponentA, delta);
  RowApply(bodyB, row.m_contactNormal2, row.m_angularComponentB, delta);
  // The solver sums these squared for its early exit; Bullet divides in double precision.
  return static_cast<btScalar>(delta * (1.0 / row.m_jacDiagABInv));
}

// The inverse of a row's effective mass if only `body` moved (its share of the row's).
inline btScalar RowShare(const btSolverBody& body, const btVector3& normal, const btVector3& turn,
                         const btVector3& angular) {
  if (body.m_originalBody == nullptr) {
    return 0;
  }
  return normal.dot(normal * body.m_invMass) + turn.dot(angular);
}

// A row solved with one of its bodies held still: the impulse that removes the row's velocity
// error moving the other body alone (`inverseShare`: that body's effective mass for the row),
// clamped as RowSolve clamps, handed to that body only.
inline void RowSolveHeld(btSolverBody& bodyA, btSolverBody& bodyB, btSolverConstraint& row, bool holdA,
                         btScalar inverseShare) {
  float dotA = 0.0f;
  float dotB = 0.0f;
  RowVelocities(bodyA, bodyB, row, dotA, dotB);
  // The row's terms are impulses for both bodies moving; back to a velocity error first.
  const btScalar velocityError =
      (row.m_rhs - row.m_appliedImpulse * row.m_cfm) / row.m_jacDiagABInv - (dotA + dotB);
  const btScalar delta = RowAccumulate<true>(row, velocityError * inverseShare);
  if (holdA) {
    RowApply(bodyB, row.m_contactNormal2, row.m_angularComponentB, delta);
  } else {
    RowApply(bodyA, row.m_contactNormal1, row.m_angularComponentA, delta);
  }
}

// Static and kinematic bodies (and the solver's shared fixed body) are the ground.
inline bool RowFixed(const btSolverBody& body) {
  return body.m_originalBody == nullptr || body.m_originalBody->getInvMass() == 0;
}

constexpr int kGroundUnreached = 1 << 30;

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
  InstallRows();
  if (m_groundPasses > 0) {
    PrepareGroundPass();
  }
  return result;
}

void BulletConstraintSolver::PrepareGroundPass() {
  const int bodies = m_tmpSolverBodyPool.size();
  m_groundFixed.resize(bodies);
  for (int i = 0; i < bodies; ++i) {
    m_groundFixed[i] = RowFixed(m_tmpSolverBodyPool[i]) ? 1 : 0;
  }
  m_groundContacts.resize(0);
  m_groundRows.resize(0);
  const int contacts = m_tmpSolverContactConstraintPool.size();
  for (int j = 0; j < contacts; ++j) {
    const btSolverConstraint& row = m_tmpSolverContactConstraintPool[j];
    if (m_groundFixed[row.m_solverBodyIdA] != m_groundFixed[row.m_solverBodyIdB]) {
      m_groundContacts.push_back(j);
    }
  }
  if (m_groundContacts.size() == 0) {
    return;  // nothing touches the ground: the pass has nothing to hold on to
  }
  // Which bodies each body is joined to, as lists per body (a joint's rows join the same two
  // bodies one after the other: each pair once).
  const btConstraintArray& joints = m_tmpSolverNonContactConstraintPool;
  const auto moving = [this](const btSolverConstraint& row) {
    return m_groundFixed[row.m_solverBodyIdA] == 0 && m_groundFixed[row.m_solverBodyIdB] == 0;
  };
  const auto eachPair = [&](auto&& visit) {
    for (int j = 0; j < joints.size(); ++j) {
      const btSolverConstraint& row = joints[j];
      if (moving(row) && (j == 0 || row.m_solverBodyIdA != joints[j - 1].m_solverBodyIdA ||
                          row.m_solverBodyIdB != joints[j - 1].m_solverBodyIdB)) {
        visit(row.m_solverBodyIdA, row.m_solverBodyIdB);
      }
    }
  };
  m_groundEdgeStart.resize(bodies + 1);
  for (int i = 0; i <= bodies; ++i) {
    m_groundEdgeStart[i] = 0;
  }
  eachPair([this](int a, int b) {
    ++m_groundEdgeStart[a + 1];
    ++m_groundEdgeStart[b + 1];
  });
  for (int i = 0; i < bodies; ++i) {
    m_groundEdgeStart[i + 1] += m_groundEdgeStart[i];
  }
  m_groundEdges.resize(m_groundEdgeStart[bodies]);
  eachPair([this](int a, int b) {
    m_groundEdges[m_groundEdgeStart[a]++] = b;
    m_groundEdges[m_groundEdgeStart[b]++] = a;
  });
  // Filling moved each start to the next body's: shift back.
  for (int i = bodies; i > 0; --i) {
    m_groundEdgeStart[i] = m_groundEdgeStart[i - 1];
  }
  m_groundEdgeStart[0] = 0;
  // Bodies touching the ground are at 0; the others one more than their nearest neighbour
  // (breadth first, so levels only grow along the queue).
  m_groundLevel.resize(bodies);
  for (int i = 0; i < bodies; ++i) {
    m_groundLevel[i] = kGroundUnreached;
  }
  m_groundQueue.resize(0);
  for (int i = 0; i < m_groundContacts.size(); ++i) {
    const btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_groundContacts[i]];
    const int body = m_groundFixed[row.m_solverBodyIdA] != 0 ? row.m_solverBodyIdB : row.m_solverBodyIdA;
    if (m_groundLevel[body] != 0) {
      m_groundLevel[body] = 0;
      m_groundQueue.push_back(body);
    }
  }
  int deepest = 0;
  for (int q = 0; q < m_groundQueue.size(); ++q) {
    const int body = m_groundQueue[q];
    deepest = m_groundLevel[body];
    for (int e = m_groundEdgeStart[body]; e < m_groundEdgeStart[body + 1]; ++e) {
      const int other = m_groundEdges[e];
      if (m_groundLevel[other] == kGroundUnreached) {
        m_groundLevel[other] = m_groundLevel[body] + 1;
        m_groundQueue.push_back(other);
      }
    }
  }
  // The joint rows the ground reaches that join bodies at different distances from it (or two
  // at it), with the body to hold, nearest first: gathered, counted by level, then placed in the
  // solver's order within a level. Rows between bodies equally far away would only be another
  // ordinary iteration.
  m_groundScratch.resize(0);
  m_groundLevelStart.resize(deepest + 2);
  for (int i = 0; i < deepest + 2; ++i) {
    m_groundLevelStart[i] = 0;
  }
  for (int j = 0; j < joints.size(); ++j) {
    const btSolverConstraint& row = joints[j];
    if (!moving(row)) {
      continue;
    }
    const int levelA = m_groundLevel[row.m_solverBodyIdA];
    const int levelB = m_groundLevel[row.m_solverBodyIdB];
    if (btMin(levelA, levelB) == kGroundUnreached || (levelA == levelB && levelA > 0)) {
      continue;
    }
    const btSolverBody& a = m_tmpSolverBodyPool[row.m_solverBodyIdA];
    const btSolverBody& b = m_tmpSolverBodyPool[row.m_solverBodyIdB];
    // The body nearer the ground holds; of two at the ground, the lighter (the ground holds it
    // more firmly than the joint that would push it in).
    const bool holdA =
        levelA != levelB ? levelA < levelB : a.m_originalBody->getInvMass() > b.m_originalBody->getInvMass();
    const btScalar share =
        holdA ? RowShare(b, row.m_contactNormal2, row.m_relpos2CrossNormal, row.m_angularComponentB)
              : RowShare(a, row.m_contactNormal1, row.m_relpos1CrossNormal, row.m_angularComponentA);
    if (!(share > 0) || !(row.m_jacDiagABInv > 0)) {
      continue;
    }
    const int level = btMin(levelA, levelB);
    m_groundScratch.push_back(GroundRow{j, holdA, 1 / share, level});
    ++m_groundLevelStart[level + 1];
  }
  for (int i = 0; i <= deepest; ++i) {
    m_groundLevelStart[i + 1] += m_groundLevelStart[i];
  }
  m_groundRows.resize(m_groundScratch.size());
  for (int i = 0; i < m_groundScratch.size(); ++i) {
    m_groundRows[m_groundLevelStart[m_groundScratch[i].level]++] = m_groundScratch[i];
  }
}

void BulletConstraintSolver::GroundPass() {
  for (int i = 0; i < m_groundContacts.size(); ++i) {
    btSolverConstraint& row = m_tmpSolverContactConstraintPool[m_groundContacts[i]];
    RowSolve<false>(m_tmpSolverBodyPool[row.m_solverBodyIdA], m_tmpSolverBodyPool[row.m_solverBodyIdB], row);
  }
  for (int i = 0; i < m_groundRows.size(); ++i) {
    const GroundRow& ground = m_groundRows[i];
    btSolverConstraint& row = m_tmpSolverNonContactConstraintPool[ground.index];
    RowSolveHeld(m_tmpSolverBodyPool[row.m_solverBodyIdA], m_tmpSolverBodyPool[row.m_solverBodyIdB], row,
                 ground.holdA, ground.inverseShare);
  }
}

btScalar BulletConstraintSolver::solveGroupCacheFriendlyIterations(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
  const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyIterations(
      bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
  for (int pass = 0; pass < m_groundPasses; ++pass) {
    GroundPass();
  }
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
