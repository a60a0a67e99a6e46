#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

/// Speculative contacts for the layer's own contact routines (capsule-box, box-box). A pair that
/// is still apart but closes the gap within the coming step gets its contact points now, with
/// their positive separation; Bullet's solver lets such a point approach by at most that
/// separation during the step, so a fast body stops at the surface instead of sinking into it by
/// up to a step's travel. Points beyond the manifold's own breaking threshold live for one step
/// only: the next refresh drops them and the routine finds them again if they still matter.
class BulletSpeculativeContacts {
 public:
  /// How two objects move towards each other during the coming step.
  struct Closing {
    /// The first object's velocity relative to the second's at the end of the step if nothing
    /// touched them (a step of gravity included), m/s.
    btVector3 velocity{0, 0, 0};
    /// How fast their farthest points can move by turning, the two together, m/s.
    btScalar turn = 0;
    btScalar timeStep = 0;

    /// How far they can close on each other during the step, in any direction (metres, at most
    /// kMaxReach).
    btScalar Reach() const;
    /// How far they can close along `normalOnB` (unit, pointing from the second towards the
    /// first), metres, at most kMaxReach.
    btScalar Along(const btVector3& normalOnB) const;
  };

  /// How `a` and `b` close during a step of `timeStep` seconds; nothing unless both respond to
  /// contacts.
  static Closing Of(const btCollisionObject& a, const btCollisionObject& b, btScalar timeStep);

  /// Adds one contact to `result` (whose manifold is `manifold`), also when its separation is
  /// beyond the manifold's breaking threshold but within `reach` of it. Arguments as for
  /// btManifoldResult::addContactPoint; `manifold`'s threshold is left as it is.
  static void AddPoint(btPersistentManifold& manifold, btManifoldResult& result, const btVector3& normalOnB,
                       const btVector3& pointOnB, btScalar depth, btScalar reach);

  /// The largest reach, metres: a body faster than 100 m/s at 0.02 s steps only looks this far.
  static constexpr btScalar kMaxReach = 2.0f;
};

}  // namespace engine
