#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/BulletContactAlgorithm.h"

namespace engine {

/// Contacts between a capsule and a box, worked out directly instead of through Bullet's general
/// convex routine (GJK with EPA once the cores overlap), which costs several thousand
/// instructions a pair and is the most common pair of every level (the dummy's limbs against
/// the course). The geometry is Bullet's: the capsule exactly, the box as its core grown by its
/// collision margin (rounded edges), so resting heights and contact depths are the ones the
/// general routine finds.
///
/// Up to two points are reported a step: the deepest one, and the capsule's other end when it
/// touches the same face (a limb lying flat gets both ends at once instead of over two steps).
class BulletCapsuleBoxAlgorithm final : public BulletContactAlgorithm {
 public:
  /// One contact in world space: `normal` points from the box to the capsule, `pointOnBox` lies
  /// on the box's surface, `depth` is the signed distance (negative when they overlap), metres.
  struct Contact {
    btVector3 normal;
    btVector3 pointOnBox;
    btScalar depth;
  };

  /// Contacts closer than `threshold` (metres) between `capsule` at `capsulePose` and `box` at
  /// `boxPose`, deepest first. Returns how many of `out` were written (0 to 2).
  static int Collide(const btCapsuleShape& capsule, const btTransform& capsulePose, const btBoxShape& box,
                     const btTransform& boxPose, btScalar threshold, Contact out[2]);

  using CreateFunc = BulletContactAlgorithm::CreateFunc<BulletCapsuleBoxAlgorithm>;
  using BulletContactAlgorithm::BulletContactAlgorithm;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;

  /// Makes `dispatcher` use this algorithm for capsule-box pairs (contacts only: closest-point
  /// queries keep Bullet's routine). `func` must outlive the dispatcher.
  static void Register(btCollisionDispatcher& dispatcher, CreateFunc& func);
};

}  // namespace engine
