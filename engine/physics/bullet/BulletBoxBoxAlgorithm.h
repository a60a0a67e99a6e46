#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/bullet/BulletContactAlgorithm.h"

namespace engine {

/// Contacts between two boxes (the dummy's feet, hands, pelvis and chest against the course)
/// by the separating-axis test: of the fifteen candidate axes (three face normals of each box,
/// nine edge crossings) the one along which the boxes are farthest apart, or overlap least,
/// gives the normal. On a face, the other box's most opposed face is clipped to it and every
/// corner of what remains is a contact, up to four; on two edges, the closest points of the two
/// edges. The boxes are Bullet's boxes with their margins (sharp corners), as Bullet's own
/// box-box routine takes them.
///
/// Unlike that routine it also answers for boxes that are apart, which speculative contacts
/// need (see BulletSpeculativeContacts): a foot falling flat onto the floor gets its four
/// corners as contacts in the step before it would reach it.
class BulletBoxBoxAlgorithm final : public BulletContactAlgorithm {
 public:
  /// One contact in world space: `normal` points from box B towards box A, `pointOnB` lies on B's
  /// surface, `depth` is the signed distance (negative when they overlap), metres.
  struct Contact {
    btVector3 normal;
    btVector3 pointOnB;
    btScalar depth;
  };

  /// Contacts closer than `threshold` (metres) between the box of half extents `halfA` at `poseA`
  /// and the one of `halfB` at `poseB`, deepest first. Returns how many of `out` were written
  /// (0 to 4).
  static int Collide(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB,
                     const btTransform& poseB, btScalar threshold, Contact out[4]);

  using CreateFunc = BulletContactAlgorithm::CreateFunc<BulletBoxBoxAlgorithm>;
  using BulletContactAlgorithm::BulletContactAlgorithm;

  void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                        const btDispatcherInfo& dispatchInfo, btManifoldResult* result) override;

  /// Makes `dispatcher` use this algorithm for box-box contacts (closest-point queries keep
  /// Bullet's routine). `func` must outlive the dispatcher.
  static void Register(btCollisionDispatcher& dispatcher, CreateFunc& func);
};

}  // namespace engine
