/*
 * Answers scene queries by handing them to the PhysicsWorld that PhysicsWorld::Find returns at the
 * moment of the call; no state is kept here. Each shape query builds a PhysicsShape, passes it to
 * Sweep or Overlap with its world pose and gets a list filled in. The single-hit, yes/no and
 * fixed-buffer forms are thin layers over the list-returning form, so a change to that one reaches
 * its whole family. With no world, lists stay empty, setters do nothing and getters fall back to
 * fixed values.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Cuts the list to the shorter of the two lengths: 5 hits into a span of 3 copies the first 3 and
// returns 3. As hits come sorted by distance, the far ones are dropped; an empty span gives 0.
int PhysicsCopyOut(const std::vector<RaycastHit>& hits, std::span<RaycastHit> results) {
  size_t n = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), n, results.begin());
  return static_cast<int>(n);
}

PhysicsShape PhysicsSphere(float radius) {
  PhysicsShape shape;
  shape.type = PhysicsShapeType::Sphere;
  // A negative radius counts as its size, so -0.5 gives the same sphere as 0.5.
  shape.radius = std::fabs(radius);
  return shape;
}

/// The capsule between two sphere centres, with the rotation that turns its y axis onto them.
PhysicsShape PhysicsCapsule(const Vector3& point1, const Vector3& point2, float radius, Vector3& centre,
                            Quaternion& rotation) {
  // The shape itself stays upright at its own origin; where it is and how it is turned leave
  // through `centre` and `rotation`, which the caller must hand on to Sweep with it.
  PhysicsShape shape;
  shape.type = PhysicsShapeType::Capsule;
  shape.axis = 1;
  shape.radius = std::fabs(radius);
  Vector3 along = point2 - point1;
  // Points (0, 0, 0) and (0, 2, 0) with radius 0.5 give an overall height of 2 + 2 * 0.5 = 3,
  // centred at (0, 1, 0).
  shape.height = along.Magnitude() + 2.0f * shape.radius;
  centre = (point1 + point2) * 0.5f;
  // Coinciding points have no direction to turn towards, so the rotation stays identity; the
  // height is then just twice the radius and the capsule is a sphere.
  rotation =
      along.SqrMagnitude() > 0.0f ? Quaternion::FromToRotation(Vector3::Up(), along) : Quaternion::Identity();
  return shape;
}

PhysicsShape PhysicsBox(const Vector3& halfExtents) {
  PhysicsShape shape;
  shape.type = PhysicsShapeType::Box;
  // The sign of each component is dropped on its own, so (-1, 2, 3) describes the same box as (1,
  // 2, 3).
  shape.halfExtents = Vector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
  return shape;
}

}  // namespace

Vector3 Physics::GetGravity() {
  PhysicsWorld* world = PhysicsWorld::Find();
  return world != nullptr ? world->GetGravity() : Vector3();
}

// The value lives in the world alone: set with no world running, it is lost, not remembered for a
// later one.
void Physics::SetGravity(const Vector3& gravity) {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->SetGravity(gravity);
  }
}

bool Physics::GetQueriesHitTriggers() {
  PhysicsWorld* world = PhysicsWorld::Find();
  // No world reads as true, the same answer as the switch's default.
  return world == nullptr || world->GetQueriesHitTriggers();
}

void Physics::SetQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->SetQueriesHitTriggers(hit);
  }
}

void Physics::SyncTransforms() {
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->SyncTransforms();
  }
}

// A miss and a missing world look the same to the caller: an empty list.
std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->Raycast(origin, direction, maxDistance, layerMask, triggers, hits);
  }
  return hits;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
  return !RaycastAll(origin, direction, maxDistance, layerMask, triggers).empty();
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) {
    return false;
  }
  // The list is sorted by distance, so its front is the nearest hit. A miss has returned above,
  // leaving `hit` with whatever the caller had in it.
  hit = hits.front();
  return true;
}

int Physics::RaycastNonAlloc(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> results,
                             float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  return PhysicsCopyOut(RaycastAll(origin, direction, maxDistance, layerMask, triggers), results);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance, LayerMask layerMask,
                                               QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    // A sphere looks the same however it is turned, so the sweep takes the identity rotation.
    world->Sweep(PhysicsSphere(radius), origin, Quaternion::Identity(), direction, maxDistance, layerMask,
                 triggers, hits);
  }
  return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, LayerMask layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits = SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) {
    return false;
  }
  hit = hits.front();
  return true;
}

int Physics::SphereCastNonAlloc(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> results, float maxDistance, LayerMask layerMask,
                                QueryTriggerInteraction triggers) {
  return PhysicsCopyOut(SphereCastAll(origin, radius, direction, maxDistance, layerMask, triggers), results);
}

std::vector<RaycastHit> Physics::CapsuleCastAll(const Vector3& point1, const Vector3& point2, float radius,
                                                const Vector3& direction, float maxDistance,
                                                LayerMask layerMask, QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    Vector3 centre;
    Quaternion rotation;
    // This call fills `centre` and `rotation`, so it has to come before the Sweep that reads them.
    PhysicsShape shape = PhysicsCapsule(point1, point2, radius, centre, rotation);
    world->Sweep(shape, centre, rotation, direction, maxDistance, layerMask, triggers, hits);
  }
  return hits;
}

bool Physics::CapsuleCast(const Vector3& point1, const Vector3& point2, float radius,
                          const Vector3& direction, RaycastHit& hit, float maxDistance, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits =
      CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers);
  if (hits.empty()) {
    return false;
  }
  hit = hits.front();
  return true;
}

int Physics::CapsuleCastNonAlloc(const Vector3& point1, const Vector3& point2, float radius,
                                 const Vector3& direction, std::span<RaycastHit> results, float maxDistance,
                                 LayerMask layerMask, QueryTriggerInteraction triggers) {
  return PhysicsCopyOut(CapsuleCastAll(point1, point2, radius, direction, maxDistance, layerMask, triggers),
                        results);
}

std::vector<RaycastHit> Physics::BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, const Quaternion& orientation,
                                            float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits;
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    // The caller's orientation goes on as it is; only the half extents are adjusted, in
    // PhysicsBox.
    world->Sweep(PhysicsBox(halfExtents), center, orientation, direction, maxDistance, layerMask, triggers,
                 hits);
  }
  return hits;
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hit, const Quaternion& orientation, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> hits =
      BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers);
  if (hits.empty()) {
    return false;
  }
  hit = hits.front();
  return true;
}

int Physics::BoxCastNonAlloc(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                             std::span<RaycastHit> results, const Quaternion& orientation, float maxDistance,
                             LayerMask layerMask, QueryTriggerInteraction triggers) {
  return PhysicsCopyOut(
      BoxCastAll(center, halfExtents, direction, orientation, maxDistance, layerMask, triggers), results);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, LayerMask layerMask,
                                              QueryTriggerInteraction triggers) {
  std::vector<Collider*> colliders;
  if (PhysicsWorld* world = PhysicsWorld::Find()) {
    world->Overlap(PhysicsSphere(radius), position, Quaternion::Identity(), layerMask, triggers, colliders);
  }
  return colliders;
}

int Physics::OverlapSphereNonAlloc(const Vector3& position, float radius, std::span<Collider*> results,
                                   LayerMask layerMask, QueryTriggerInteraction triggers) {
  std::vector<Collider*> colliders = OverlapSphere(position, radius, layerMask, triggers);
  // The same cut as in PhysicsCopyOut, but this list is in creation order: with 5 overlaps and
  // room for 2, the two colliders created first are kept, not the two closest.
  size_t n = std::min(colliders.size(), results.size());
  std::copy_n(colliders.begin(), n, results.begin());
  return static_cast<int>(n);
}

// The default mask leaves out layer 2, while OverlapSphere's default takes every layer, so the two
// can disagree about the same sphere when both are called with defaults.
bool Physics::CheckSphere(const Vector3& position, float radius, LayerMask layerMask,
                          QueryTriggerInteraction triggers) {
  return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

}  // namespace engine
