#pragma once

#include <array>
#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace helperkit {

/// Sorted physics casts into a shared hit buffer, and resetting bodies (HelperFunctionsPhysics.cpp).
/// Main thread only.
class HelperFunctionsPhysics {
 public:
  HelperFunctionsPhysics() = delete;

  // The sorted casts run the query into the shared buffer `s_hits`, so a query reports at most
  // kMaxHits hits (the nearest ones), then clear `results`, fill it with those hits sorted by
  // distance, nearest first, and return their number. Equal distances keep the query's order
  // (collider creation order). Triggers count as the global switch says.

  /// Most hits a sorted cast reports.
  static constexpr int kMaxHits = 200;

  /// A ray from `originPos` along `direction` up to `maxDistance` against `layerMask`.
  /// `debugColor` has no effect.
  static int RaycastAllSorted(engine::Vector3 originPos, engine::Vector3 direction, float maxDistance,
                              std::vector<engine::RaycastHit>& results, engine::LayerMask layerMask,
                              engine::Color debugColor = engine::Color::White());
  /// A capsule with end centres `p0` and `p1` and radius `radius`, swept from its place along
  /// p1 - p0 over |p1 - p0|.
  static int CapsuleCastAllSorted(engine::Vector3 p0, engine::Vector3 p1, float radius,
                                  std::vector<engine::RaycastHit>& results, engine::LayerMask layerMask);
  /// A box at `center` with `halfExtents`, turned by `orientation`, swept along `direction` up to
  /// `maxDistance`.
  static int BoxCastAllSorted(engine::Vector3 center, engine::Vector3 halfExtents,
                              engine::Quaternion orientation, engine::Vector3 direction, float maxDistance,
                              std::vector<engine::RaycastHit>& results, engine::LayerMask layerMask);
  /// Sorts hits by distance, nearest first; equal distances keep their order.
  static void SortHitsByDistance(std::vector<engine::RaycastHit>& results);
  /// Stops the body (velocity and angular velocity 0, ignored by kinematic bodies), turns it to
  /// `startRotation` and goes back to the centre of mass and inertia its colliders give.
  static void ResetRigidbody(engine::Rigidbody& rigidbody, engine::Quaternion startRotation);
  /// A point drawn uniformly inside the collider's world bounds (each axis from the global
  /// random source, x then y then z).
  static engine::Vector3 GetRandomPositionInRegion(const engine::BoxCollider& collider);

 private:
  /// Filled by FillSorted from the shared buffer.
  static int FillSorted(int count, std::vector<engine::RaycastHit>& results);

  static std::array<engine::RaycastHit, kMaxHits> s_hits;
};

}  // namespace helperkit
