/*
 * Turns the contacts of a finished step into enter, stay and exit calls on components.
 * ProcessContacts groups contacts by collider pair, compares those pairs with the ones kept from
 * the step before and queues an event for each pair that has a listener. Deliver then calls the
 * two sides in turn, through DeliverTrigger or DeliverCollision. EndPairsOf takes the same route
 * outside the comparison, for one collider whose pairs must end at once. Hooks can change the
 * world while events are going out, so events name colliders by slot and seq, and both are checked
 * again before each side is called.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/content/TypeInfo.h"
#include "engine/physics/PhysicsWorldRecords.h"

namespace engine {

// Contacts of a step become pairs, pairs become notifications (see PhysicsWorld.h for the order).

bool PhysicsWorld::Valid(uint32_t colliderIndex, uint32_t seq) const {
  // The index only names a slot; seq must match too, so a slot that now holds a different collider
  // does not pass for the old one.
  return colliderIndex < m_colliders.size() && m_colliders[colliderIndex].used &&
         m_colliders[colliderIndex].seq == seq;
}

bool PhysicsWorld::PairCounts(const ProjectSettings& project, uint32_t low, uint32_t high,
                              bool trigger) const {
  const ColliderRecord& a = m_colliders[low];
  const ColliderRecord& b = m_colliders[high];
  // Colliders of one body never pair with each other. The kWorldNone test comes first because two
  // colliders without a body would otherwise compare as sharing one.
  if (a.body != kWorldNone && a.body == b.body) {
    return false;
  }
  // Layers and kinematic switches as of this step's start (changes since rebuilt the objects).
  if (!project.LayersCollide(a.layer, b.layer)) {
    return false;
  }
  // A trigger pair needs a body on either side, and a kinematic one is enough. A collision pair
  // needs a body that is not kinematic, so kinematic against static or against kinematic gives no
  // notification.
  if (trigger) {
    return a.body != kWorldNone || b.body != kWorldNone;
  }
  bool aMoves = a.body != kWorldNone && !m_bodies[a.body].kinematic;
  bool bMoves = b.body != kWorldNone && !m_bodies[b.body].kinematic;
  return aMoves || bMoves;
}

uint32_t PhysicsWorld::HooksOf(uint32_t colliderIndex) {
  // Recipients are refreshed first, so the mask reflects the components present now. A side's mask
  // may have either bit, both or none.
  ColliderRecord& r = m_colliders[colliderIndex];
  RefreshRecipients(r);
  return (r.collisionRecipients.empty() ? 0u : kHookCollision) |
         (r.triggerRecipients.empty() ? 0u : kHookTrigger);
}

void PhysicsWorld::RefreshRecipients(ColliderRecord& r) {
  const GameObject& object = r.collider->GetGameObject();
  const GameObject* bodyObject = r.body != kWorldNone ? &m_bodies[r.body].body->GetGameObject() : nullptr;
  // When the body sits on the collider's own object, its components are already in `mine`; walking
  // them again would notify each one twice.
  if (bodyObject == &object) {
    bodyObject = nullptr;
  }
  const auto& mine = object.GetComponents();
  const ObjectId mineLast = mine.empty() ? ObjectId{} : mine.back()->GetInstanceId();
  // Without a separate body object the signature is size 0 and a default id, so gaining or losing
  // one also makes the lists be rebuilt.
  const size_t bodySize = bodyObject != nullptr ? bodyObject->GetComponents().size() : 0;
  const ObjectId bodyLast = bodySize > 0 ? bodyObject->GetComponents().back()->GetInstanceId() : ObjectId{};
  if (r.recipientsKnown && r.objectSignature == mine.size() && r.objectLast == mineLast &&
      r.bodySignature == bodySize && r.bodyLast == bodyLast) {
    return;
  }
  // Trigger hooks reach the collider's object; collision hooks its body's object too.
  r.collisionRecipients.clear();
  r.triggerRecipients.clear();
  for (const Component* c : mine) {
    const uint32_t has = c->GetType().Hooks();
    if ((has & kHookCollision) != 0) {
      r.collisionRecipients.push_back(c->GetInstanceId());
    }
    if ((has & kHookTrigger) != 0) {
      r.triggerRecipients.push_back(c->GetInstanceId());
    }
  }
  if (bodyObject != nullptr) {
    for (const Component* c : bodyObject->GetComponents()) {
      if ((c->GetType().Hooks() & kHookCollision) != 0) {
        r.collisionRecipients.push_back(c->GetInstanceId());
      }
    }
  }
  r.objectSignature = mine.size();
  r.objectLast = mineLast;
  r.bodySignature = bodySize;
  r.bodyLast = bodyLast;
  r.recipientsKnown = true;
}

void PhysicsWorld::ProcessContacts() {
  m_stepContacts.clear();
  const auto& contacts = m_result.contacts;
  for (uint32_t k = 0; k < contacts.size(); ++k) {
    const PhysicsContact& c = contacts[k];
    // A key is the collider's slot plus one: key 5 means m_colliders[4], and 0 means no collider.
    // That is why a key equal to the size is still in range.
    if (c.keyA == 0 || c.keyB == 0 || c.keyA > m_colliders.size() || c.keyB > m_colliders.size() ||
        c.keyA == c.keyB) {
      continue;
    }
    const ColliderRecord& a = m_colliders[c.keyA - 1];
    const ColliderRecord& b = m_colliders[c.keyB - 1];
    if (!a.used || !b.used) {
      continue;
    }
    // The id is the same whichever collider the backend calls A: seqs 7 and 3 give (3 << 32) | 7
    // both ways. The values are 64 bits wide so that the shift keeps the lower seq.
    uint64_t low = std::min(a.seq, b.seq);
    uint64_t high = std::max(a.seq, b.seq);
    m_stepContacts.push_back(StepContact{(low << 32) | high, k});
  }
  // Sorting puts a pair's contacts side by side for the grouping below and leaves m_nextPairs in
  // id order, which the merge relies on.
  std::sort(m_stepContacts.begin(), m_stepContacts.end());
  const ProjectSettings& project = WorldProject();
  m_nextPairs.clear();
  for (size_t i = 0; i < m_stepContacts.size();) {
    size_t end = i;
    while (end < m_stepContacts.size() && m_stepContacts[end].id == m_stepContacts[i].id) {
      ++end;
    }
    const PhysicsContact& first = contacts[m_stepContacts[i].index];
    uint32_t ia = first.keyA - 1;
    uint32_t ib = first.keyB - 1;
    bool aIsLow = m_colliders[ia].seq < m_colliders[ib].seq;
    PairState p;
    p.id = m_stepContacts[i].id;
    p.low = aIsLow ? ia : ib;
    p.high = aIsLow ? ib : ia;
    p.lowSeq = m_colliders[p.low].seq;
    p.highSeq = m_colliders[p.high].seq;
    p.trigger = m_colliders[ia].trigger || m_colliders[ib].trigger;
    p.contactBegin = static_cast<uint32_t>(i);
    p.contactEnd = static_cast<uint32_t>(end);
    // A pair that no longer counts is left out here, so if it was present last step the merge
    // finds it missing and ends it.
    if (PairCounts(project, p.low, p.high, p.trigger)) {
      m_nextPairs.push_back(p);
    }
    i = end;
  }
  // Compare with the last step's pairs (both sorted by id); only pairs somebody listens to
  // become notifications.
  m_events.clear();
  // One listening side is enough to queue the event; the side without recipients drops out during
  // delivery.
  auto note = [this](const PairState& pair, int phase) {
    uint32_t wanted = pair.trigger ? kHookTrigger : kHookCollision;
    if (((HooksOf(pair.low) | HooksOf(pair.high)) & wanted) != 0) {
      m_events.push_back({pair, phase});
    }
  };
  size_t i = 0;
  size_t j = 0;
  // Merges two sorted lists. With last ids {10, 12} and new ids {12, 15}, 10 exits, 12 stays and
  // 15 enters.
  while (i < m_pairs.size() || j < m_nextPairs.size()) {
    if (j >= m_nextPairs.size() || (i < m_pairs.size() && m_pairs[i].id < m_nextPairs[j].id)) {
      note(m_pairs[i++], kWorldExit);
    } else if (i >= m_pairs.size() || m_nextPairs[j].id < m_pairs[i].id) {
      note(m_nextPairs[j++], kWorldEnter);
    } else {
      // A pair that switched between trigger and collision ends as the old kind and begins as the
      // new one. As triggers go out first, a collision that became a trigger gets its trigger
      // enter before its collision exit.
      if (m_pairs[i].trigger == m_nextPairs[j].trigger) {
        note(m_nextPairs[j], kWorldStay);
      } else {
        note(m_pairs[i], kWorldExit);
        note(m_nextPairs[j], kWorldEnter);
      }
      ++i;
      ++j;
    }
  }
  // Swapped before any hook runs, because EndPairsOf, when reached from a hook, must remove pairs
  // from the current list.
  m_pairs.swap(m_nextPairs);
  if (m_shutDown) {
    return;
  }
  // Trigger notifications first, then collisions; each in pair order.
  for (int pass = 0; pass < 2; ++pass) {
    for (size_t e = 0; e < m_events.size(); ++e) {
      if (m_events[e].pair.trigger == (pass == 0)) {
        PairEvent event = m_events[e];  // hooks may change the list of pairs
        Deliver(event);
      }
    }
  }
}

// Must be called while the collider's record is still in use with its seq unchanged, or Deliver
// would drop the exits.
void PhysicsWorld::EndPairsOf(uint32_t colliderIndex) {
  if (colliderIndex >= m_colliders.size() || !m_colliders[colliderIndex].used) {
    return;
  }
  std::vector<PairEvent> ended;
  const uint32_t seq = m_colliders[colliderIndex].seq;
  // The pairs leave m_pairs before any hook runs, so neither a nested call nor the next step's
  // comparison reports the same exit again. Removal keeps the order, so `ended` stays in pair
  // order.
  std::erase_if(m_pairs, [&](const PairState& p) {
    if ((p.low == colliderIndex && p.lowSeq == seq) || (p.high == colliderIndex && p.highSeq == seq)) {
      PairEvent e;
      e.pair = p;
      e.pair.contactBegin = e.pair.contactEnd = 0;
      e.phase = kWorldExit;
      ended.push_back(e);
      return true;
    }
    return false;
  });
  if (m_shutDown) {
    return;
  }
  for (int pass = 0; pass < 2; ++pass) {
    for (const PairEvent& e : ended) {
      if (e.pair.trigger == (pass == 0)) {
        Deliver(e);
      }
    }
  }
}

void PhysicsWorld::Deliver(const PairEvent& event) {
  const PairState& p = event.pair;
  if (!Valid(p.low, p.lowSeq) || !Valid(p.high, p.highSeq)) {
    return;
  }
  if (p.trigger) {
    DeliverTrigger(p.low, p.high, event.phase);
    // The first side's hooks may have removed either collider, so both are checked again before
    // the other side is told.
    if (Valid(p.low, p.lowSeq) && Valid(p.high, p.highSeq)) {
      DeliverTrigger(p.high, p.low, event.phase);
    }
    return;
  }
  // Exits carry no contacts (their ranges point into an earlier step).
  const bool exit = event.phase == kWorldExit;
  const StepContact* contacts =
      !exit && p.contactEnd > p.contactBegin ? m_stepContacts.data() + p.contactBegin : nullptr;
  size_t count = contacts != nullptr ? p.contactEnd - p.contactBegin : 0;
  DeliverCollision(p.low, p.high, event.phase, contacts, count);
  if (Valid(p.low, p.lowSeq) && Valid(p.high, p.highSeq)) {
    DeliverCollision(p.high, p.low, event.phase, contacts, count);
  }
}

PhysicsWorld::DeliveryScope::DeliveryScope(PhysicsWorld& world, const std::vector<ObjectId>& recipients)
    : m_world(world) {
  // Deliveries are held by pointer, so adding a level moves the list's pointers but not the
  // Delivery an outer level is still using.
  if (world.m_deliveryDepth == world.m_deliveries.size()) {
    world.m_deliveries.push_back(std::make_unique<Delivery>());
  }
  m_delivery = world.m_deliveries[world.m_deliveryDepth++].get();
  m_delivery->recipients.assign(recipients.begin(), recipients.end());
}

void PhysicsWorld::DeliverTrigger(uint32_t self, uint32_t other, int phase) {
  // `me` is used only until the recipients are copied: a hook that adds colliders could make
  // m_colliders grow and leave the reference dangling.
  ColliderRecord& me = m_colliders[self];
  Collider* them = m_colliders[other].collider;
  Ref<Collider> themRef = them;
  RefreshRecipients(me);
  DeliveryScope scope(*this, me.triggerRecipients);
  // Each id, and the other collider, is resolved again on its turn, so a component destroyed by an
  // earlier hook is skipped, and nobody is handed a collider that is gone.
  for (ObjectId id : scope.Get().recipients) {
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id));
    Collider* otherCollider = themRef.Get();
    if (c == nullptr || otherCollider == nullptr) {
      continue;
    }
    switch (phase) {
      case kWorldEnter:
        c->OnTriggerEnter(*otherCollider);
        break;
      case kWorldStay:
        c->OnTriggerStay(*otherCollider);
        break;
      default:
        c->OnTriggerExit(*otherCollider);
        break;
    }
  }
}

void PhysicsWorld::DeliverCollision(uint32_t self, uint32_t other, int phase, const StepContact* contacts,
                                    size_t count) {
  ColliderRecord& me = m_colliders[self];
  const ColliderRecord& them = m_colliders[other];
  RefreshRecipients(me);
  if (me.collisionRecipients.empty()) {
    return;
  }
  DeliveryScope scope(*this, me.collisionRecipients);
  // Reused from the last delivery at this level: every field is set again.
  Collision& collision = scope.Get().collision;
  collision.m_collider = them.collider;
  collision.m_rigidbody = them.body != kWorldNone ? m_bodies[them.body].body : nullptr;
  collision.m_contacts.clear();
  collision.m_relativeVelocity = Vector3();
  collision.m_impulse = Vector3();
  // A side without a body or a built body object counts as standing still. If this side moved at
  // (3, 0, 0) against a static collider, the relative velocity is (-3, 0, 0).
  Vector3 mine = me.body != kWorldNone && !m_bodies[me.body].handle.IsNull()
                     ? m_backend->GetPreStepVelocity(m_bodies[me.body].handle)
                     : Vector3();
  Vector3 theirs = them.body != kWorldNone && !m_bodies[them.body].handle.IsNull()
                       ? m_backend->GetPreStepVelocity(m_bodies[them.body].handle)
                       : Vector3();
  // An exit keeps the cleared values: no contacts, zero relative velocity and zero impulse.
  if (phase != kWorldExit) {
    collision.m_relativeVelocity = theirs - mine;
    for (size_t k = 0; k < count; ++k) {
      const PhysicsContact& c = m_result.contacts[contacts[k].index];
      ContactPoint point;
      point.point = c.point;
      // The backend's normal points from B towards A.
      point.normal = c.keyA == self + 1 ? c.normal : -c.normal;
      point.thisCollider = me.collider;
      point.otherCollider = them.collider;
      point.separation = c.separation;
      collision.m_contacts.push_back(point);
      // The normal is already turned for this side, so the two sides get opposite sums. With
      // normal (0, 1, 0) and impulses 2 and 3, A gets (0, 5, 0) and B gets (0, -5, 0).
      collision.m_impulse += point.normal * c.impulse;
    }
  }
  // From here on the records are not read, only the copied ids and the filled Collision, which is
  // shared by the recipients.
  for (ObjectId id : scope.Get().recipients) {
    auto* c = static_cast<Component*>(ObjectRegistry::Resolve(id));
    if (c == nullptr) {
      continue;
    }
    switch (phase) {
      case kWorldEnter:
        c->OnCollisionEnter(collision);
        break;
      case kWorldStay:
        c->OnCollisionStay(collision);
        break;
      default:
        c->OnCollisionExit(collision);
        break;
    }
  }
}

}  // namespace engine
