#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/BulletSpeculativeContacts.h"

namespace engine {

/// What the layer's own contact routines (capsule-box, box-box) share: the manifold they own or
/// are handed, and speculative contacts. A routine readies each step with Begin, which says how
/// far apart its points may be, and adds them with Add.
class BulletContactAlgorithm : public btActivatingCollisionAlgorithm {
 public:
  /// What the dispatcher calls to make one kind of routine; it must outlive the dispatcher's use
  /// of it.
  template <typename Algorithm>
  struct CreateFunc final : public btCollisionAlgorithmCreateFunc {
    /// Whether pairs apart but closing in get speculative contacts (read at every step).
    bool speculative = true;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0,
                                                   const btCollisionObjectWrapper* body1) override {
      void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
      return new (memory) Algorithm(speculative, info.m_manifold, info, body0, body1);
    }
  };

  /// `manifold` is one the caller shares (or null: the routine makes and owns its own);
  /// `speculative` is the maker's switch, which outlives the routine.
  BulletContactAlgorithm(const bool& speculative, btPersistentManifold* manifold,
                         const btCollisionAlgorithmConstructionInfo& info,
                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1);
  ~BulletContactAlgorithm() override;

  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override;

 protected:
  /// Readies the manifold for this step's points and returns how far apart (metres) a point may
  /// be to count: the manifold's threshold, widened by how far the pair can close this step. The
  /// manifold is made on the pair's first step, in the order Bullet's own routine would make it,
  /// and refreshed before the new points go in (refreshing drops points beyond the breaking
  /// threshold, which this step's speculative points may be).
  btScalar Begin(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                 const btDispatcherInfo& dispatchInfo, btManifoldResult* result);
  /// Adds one contact; its normal (unit) and point are given for the manifold's second body.
  void Add(btManifoldResult* result, const btVector3& normalOnB, const btVector3& pointOnB, btScalar depth);
  const btPersistentManifold& Manifold() const { return *m_manifold; }

 private:
  const bool* m_speculative;
  btPersistentManifold* m_manifold = nullptr;
  bool m_ownManifold = false;
  /// This step's: how the pair closes, and the result's extra distance for closest points.
  BulletSpeculativeContacts::Closing m_closing;
  btScalar m_extra = 0;
};

}  // namespace engine
