/*
 * Runs ray, capsule and box queries and hands back their hits nearest first, and also resets
 * bodies and picks random points in a collider's bounds. Each cast writes into one static buffer,
 * then FillSorted copies the hits to the caller's vector, sorts them there and blanks the used
 * slots. Because that buffer is shared, a query and its FillSorted call must run back to back with
 * no other cast between them.
 */
#include "helper_kit/HelperFunctionsPhysics.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace helperkit {

// Its size is what limits a query, as the casts receive the whole array as their output buffer.
// Slots past the returned count are never read.
std::array<engine::RaycastHit, HelperFunctionsPhysics::kMaxHits> HelperFunctionsPhysics::s_hits;

// `count` must be the result of the query that has just filled s_hits, so that it lies in 0 to
// kMaxHits. Clearing keeps the vector's capacity, so callers can reuse one vector across casts
// without reallocating.
int HelperFunctionsPhysics::FillSorted(int count, std::vector<engine::RaycastHit>& results) {
  results.clear();
  results.insert(results.end(), s_hits.begin(), s_hits.begin() + count);
  SortHitsByDistance(results);
  // The shared buffer keeps no references alive past the call.
  std::fill(s_hits.begin(), s_hits.begin() + count, engine::RaycastHit());
  return count;
}

int HelperFunctionsPhysics::RaycastAllSorted(engine::Vector3 originPos, engine::Vector3 direction,
                                             float maxDistance, std::vector<engine::RaycastHit>& results,
                                             engine::LayerMask layerMask, engine::Color /*debugColor*/) {
  int count = engine::Physics::RaycastNonAlloc(originPos, direction, s_hits, maxDistance, layerMask);
  return FillSorted(count, results);
}

int HelperFunctionsPhysics::CapsuleCastAllSorted(engine::Vector3 p0, engine::Vector3 p1, float radius,
                                                 std::vector<engine::RaycastHit>& results,
                                                 engine::LayerMask layerMask) {
  // One vector supplies both direction and distance. With p0 = (0,0,0) and p1 = (0,2,0) the
  // capsule travels 2 units up, so its end centres finish at (0,2,0) and (0,4,0).
  const engine::Vector3 sweep = p1 - p0;
  int count =
      engine::Physics::CapsuleCastNonAlloc(p0, p1, radius, sweep, s_hits, sweep.Magnitude(), layerMask);
  return FillSorted(count, results);
}

int HelperFunctionsPhysics::BoxCastAllSorted(engine::Vector3 center, engine::Vector3 halfExtents,
                                             engine::Quaternion orientation, engine::Vector3 direction,
                                             float maxDistance, std::vector<engine::RaycastHit>& results,
                                             engine::LayerMask layerMask) {
  // The engine call takes direction before the buffer and orientation after it, unlike this
  // method's own parameter order.
  int count = engine::Physics::BoxCastNonAlloc(center, halfExtents, direction, s_hits, orientation,
                                               maxDistance, layerMask);
  return FillSorted(count, results);
}

void HelperFunctionsPhysics::SortHitsByDistance(std::vector<engine::RaycastHit>& results) {
  // A stable sort is what keeps hits at equal distance in query order; std::sort would leave their
  // order open.
  std::stable_sort(
      results.begin(), results.end(),
      [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
}

// The body's position is left alone, so a caller that respawns it must place it separately.
void HelperFunctionsPhysics::ResetRigidbody(engine::Rigidbody& rigidbody, engine::Quaternion startRotation) {
  rigidbody.SetVelocity(engine::Vector3::Zero());
  rigidbody.SetAngularVelocity(engine::Vector3::Zero());
  rigidbody.SetRotation(startRotation);
  rigidbody.ResetCenterOfMass();
  rigidbody.ResetInertiaTensor();
}

// The box sampled is axis-aligned, so for a rotated collider the point can fall outside the
// collider itself. Each call takes three draws from the global source, and reordering them changes
// the points a seeded run gives.
engine::Vector3 HelperFunctionsPhysics::GetRandomPositionInRegion(const engine::BoxCollider& collider) {
  const engine::Bounds bounds = collider.GetBounds();
  const engine::Vector3 min = bounds.Min();
  const engine::Vector3 max = bounds.Max();
  engine::Random& random = engine::Random::Global();
  const float x = random.Range(min.x, max.x);
  const float y = random.Range(min.y, max.y);
  const float z = random.Range(min.z, max.z);
  return {x, y, z};
}

}  // namespace helperkit
