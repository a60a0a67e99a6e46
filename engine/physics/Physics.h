#pragma once

#include <span>
#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

/// Scene-wide physics: gravity and queries against the colliders of the running engine's
/// PhysicsWorld (with no world, queries hit nothing). Every query sees the scene as it is now:
/// transforms moved since the last step count. Casts report every collider they meet along the
/// way, one hit each, sorted by the distance travelled (ties in collider creation order); a
/// shape that starts overlapping a collider reports it at distance 0 with its normal against the
/// cast. `direction` need not be a unit vector. Triggers are hit unless the query (or, for
/// UseGlobal, the global switch) says to ignore them. Main thread only.
class Physics {
 public:
  /// Every layer but "Ignore Raycast" (layer 2).
  static constexpr LayerMask kDefaultRaycastLayers = LayerMask(~(1 << 2));
  static constexpr LayerMask kAllLayers = LayerMask(-1);

  static Vector3 GetGravity();
  static void SetGravity(const Vector3& gravity);
  /// Whether UseGlobal queries report triggers (true by default).
  static bool GetQueriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  /// Brings the simulation up to date with moved transforms now.
  static void SyncTransforms();

  /// True when the ray hits a collider within `maxDistance`; `hit` gets the nearest.
  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
                      LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = Mathf::Infinity, LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> RaycastAll(
      const Vector3& origin, const Vector3& direction, float maxDistance = Mathf::Infinity,
      LayerMask layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Fills `results` with the nearest hits (as many as fit) and returns how many.
  static int RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance = Mathf::Infinity, LayerMask layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// A sphere of `radius` swept from `origin`.
  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = Mathf::Infinity, LayerMask layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> SphereCastAll(
      const Vector3& origin, float radius, const Vector3& direction, float maxDistance = Mathf::Infinity,
      LayerMask layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance = Mathf::Infinity,
                                LayerMask layerMask = kDefaultRaycastLayers,
                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// A capsule whose end spheres of `radius` are centred at `point1` and `point2`, swept.
  static bool CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                          LayerMask layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> CapsuleCastAll(
      const Vector3& point1, const Vector3& point2, float radius, const Vector3& direction,
      float maxDistance = Mathf::Infinity, LayerMask layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                 const Vector3& direction, std::span<RaycastHit> results,
                                 float maxDistance = Mathf::Infinity,
                                 LayerMask layerMask = kDefaultRaycastLayers,
                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// A box of `halfExtents` turned by `orientation`, swept from `center`.
  static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hit, const Quaternion& orientation = Quaternion::Identity(),
                      float maxDistance = Mathf::Infinity, LayerMask layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static std::vector<RaycastHit> BoxCastAll(
      const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
      const Quaternion& orientation = Quaternion::Identity(), float maxDistance = Mathf::Infinity,
      LayerMask layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> results,
                             const Quaternion& orientation = Quaternion::Identity(),
                             float maxDistance = Mathf::Infinity, LayerMask layerMask = kDefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  /// Colliders touching or inside the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(
      const Vector3& position, float radius, LayerMask layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static int OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   LayerMask layerMask = kAllLayers,
                                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  /// Whether any collider touches the sphere.
  static bool CheckSphere(const Vector3& position, float radius, LayerMask layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
