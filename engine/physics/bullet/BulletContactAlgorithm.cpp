#include "engine/physics/bullet/BulletContactAlgorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace engine {

BulletContactAlgorithm::BulletContactAlgorithm(const bool& speculative, btPersistentManifold* manifold,
                                               const btCollisionAlgorithmConstructionInfo& info,
                                               const btCollisionObjectWrapper* body0,
                                               const btCollisionObjectWrapper* body1)
    : btActivatingCollisionAlgorithm(info, body0, body1), m_speculative(&speculative), m_manifold(manifold) {}

BulletContactAlgorithm::~BulletContactAlgorithm() {
  if (m_ownManifold && m_manifold != nullptr) {
    m_dispatcher->releaseManifold(m_manifold);
  }
}

void BulletContactAlgorithm::getAllContactManifolds(btManifoldArray& manifolds) {
  if (m_manifold != nullptr && m_ownManifold) {
    manifolds.push_back(m_manifold);
  }
}

btScalar BulletContactAlgorithm::Begin(const btCollisionObjectWrapper* body0,
                                       const btCollisionObjectWrapper* body1,
                                       const btDispatcherInfo& dispatchInfo, btManifoldResult* result) {
  if (m_manifold == nullptr) {
    // Made on the first step the pair is near, in the same order as Bullet's own routine would,
    // so the solver meets the pairs' contacts in the same order.
    m_manifold = m_dispatcher->getNewManifold(body0->getCollisionObject(), body1->getCollisionObject());
    m_ownManifold = true;
  }
  result->setPersistentManifold(m_manifold);
  if (m_ownManifold) {
    result->refreshContactPoints();
  }
  // In the manifold's order of bodies: normals point from its second body towards its first.
  m_closing = *m_speculative ? BulletSpeculativeContacts::Of(*m_manifold->getBody0(), *m_manifold->getBody1(),
                                                             dispatchInfo.m_timeStep)
                             : BulletSpeculativeContacts::Closing{};
  m_extra = result->m_closestPointDistanceThreshold;
  return m_manifold->getContactBreakingThreshold() + m_closing.Reach() + m_extra;
}

void BulletContactAlgorithm::Add(btManifoldResult* result, const btVector3& normalOnB,
                                 const btVector3& pointOnB, btScalar depth) {
  BulletSpeculativeContacts::AddPoint(*m_manifold, *result, normalOnB, pointOnB, depth,
                                      m_closing.Along(normalOnB) + m_extra);
}

}  // namespace engine
