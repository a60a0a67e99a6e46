/*
 * Answers raycasts, sweeps and overlaps by syncing the scene, letting the backend collect raw hits
 * in m_rawHits and passing them through FilterHits. That step drops hits that don't qualify, keeps
 * one per collider and puts them in a repeatable order. Raycast and Sweep share Cast, where a null
 * shape means a ray. Results are appended to the caller's vector, which is never cleared here.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsWorldRecords.h"

namespace engine {

bool PhysicsWorld::HitTriggers(QueryTriggerInteraction triggers) const {
  switch (triggers) {
    case QueryTriggerInteraction::Ignore:
      return false;
    case QueryTriggerInteraction::Collide:
      return true;
    case QueryTriggerInteraction::UseGlobal:
      break;
  }
  return m_queriesHitTriggers;
}

void PhysicsWorld::FilterHits(std::vector<PhysicsHit>& raw, LayerMask mask, bool hitTriggers,
                              std::vector<RaycastHit>& hits) {
  // One hit per collider, its nearest.
  std::vector<std::pair<uint32_t, size_t>> best;
  // `best` maps a key to an index in `raw`. Hits of key 4 at 3.0, key 2 at 5.0 and key 4 at 1.5
  // leave key 4 with the third hit and key 2 with the second; at equal distance the earlier hit
  // stays.
  for (size_t i = 0; i < raw.size(); ++i) {
    const PhysicsHit& h = raw[i];
    if (h.key == 0 || h.key > m_colliders.size() || !m_colliders[h.key - 1].used) {
      continue;
    }
    const ColliderRecord& c = m_colliders[h.key - 1];
    // Tests the object's layer as it is now, in addition to the mask given to the backend.
    if (!mask.Contains(c.collider->GetGameObject().GetLayer()) || (c.trigger && !hitTriggers)) {
      continue;
    }
    auto it = std::find_if(best.begin(), best.end(), [&](const auto& e) { return e.first == h.key; });
    if (it == best.end()) {
      best.emplace_back(h.key, i);
    } else if (h.distance < raw[it->second].distance) {
      it->second = i;
    }
  }
  std::sort(best.begin(), best.end(), [&](const auto& a, const auto& b) {
    const PhysicsHit& x = raw[a.second];
    const PhysicsHit& y = raw[b.second];
    if (x.distance != y.distance) {
      return x.distance < y.distance;
    }
    // Equal distances fall back to seq, so the result doesn't depend on the order in which the
    // backend reported the colliders.
    return m_colliders[a.first - 1].seq < m_colliders[b.first - 1].seq;
  });
  for (const auto& [key, index] : best) {
    const PhysicsHit& h = raw[index];
    const ColliderRecord& c = m_colliders[key - 1];
    RaycastHit hit;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.collider = c.collider;
    Rigidbody* body = c.body != kWorldNone ? m_bodies[c.body].body : nullptr;
    hit.rigidbody = body;
    hit.transform = body != nullptr ? &body->GetTransform() : &c.collider->GetTransform();
    hits.push_back(hit);
  }
}

void PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                           QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  Cast(nullptr, origin, Quaternion::Identity(), direction, maxDistance, mask, triggers, hits);
}

void PhysicsWorld::Sweep(const PhysicsShape& shape, const Vector3& position, const Quaternion& rotation,
                         const Vector3& direction, float maxDistance, LayerMask mask,
                         QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  Cast(&shape, position, rotation.Normalized(), direction, maxDistance, mask, triggers, hits);
}

void PhysicsWorld::Cast(const PhysicsShape* shape, const Vector3& position, const Quaternion& rotation,
                        const Vector3& direction, float maxDistance, LayerMask mask,
                        QueryTriggerInteraction triggers, std::vector<RaycastHit>& hits) {
  Vector3 dir = direction.Normalized();
  // Written as a negated comparison so that a NaN distance is rejected as well as a negative one.
  // A zero direction also ends here, with `hits` untouched.
  if (dir.SqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) {
    return;
  }
  // Must precede the backend call, so that the query and the key lookups in FilterHits work on the
  // same state of the scene.
  SyncScene();
  bool hitTriggers = HitTriggers(triggers);
  PhysicsQueryFilter filter{static_cast<uint32_t>(mask.value), hitTriggers};
  m_rawHits.clear();
  if (shape != nullptr) {
    m_backend->Sweep(*shape, position, rotation, dir, maxDistance, filter, m_rawHits);
  } else {
    m_backend->Raycast(position, dir, maxDistance, filter, m_rawHits);
  }
  FilterHits(m_rawHits, mask, hitTriggers, hits);
}

void PhysicsWorld::Overlap(const PhysicsShape& shape, const Vector3& position, const Quaternion& rotation,
                           LayerMask mask, QueryTriggerInteraction triggers,
                           std::vector<Collider*>& colliders) {
  SyncScene();
  bool hitTriggers = HitTriggers(triggers);
  m_rawHits.clear();
  m_backend->Overlap(shape, position, rotation.Normalized(),
                     PhysicsQueryFilter{static_cast<uint32_t>(mask.value), hitTriggers}, m_rawHits);
  // FilterHits is used here to drop unwanted hits and duplicates; its distance order is then
  // replaced by seq order.
  std::vector<RaycastHit> hits;
  FilterHits(m_rawHits, mask, hitTriggers, hits);
  std::sort(hits.begin(), hits.end(), [this](const RaycastHit& a, const RaycastHit& b) {
    // m_physicsSlot is the slot index plus one, like the keys of the hits.
    return m_colliders[a.collider->m_physicsSlot - 1].seq < m_colliders[b.collider->m_physicsSlot - 1].seq;
  });
  for (const RaycastHit& h : hits) {
    colliders.push_back(h.collider.Get());
  }
}

}  // namespace engine
