/*
 * Pushes vehicles and characters that touch a trigger zone. The enter, stay and exit callbacks
 * each check their own switch and then share ApplyForce, which picks the bodies by the collider's
 * layer, using layer indices looked up in Awake.
 */
#include "game/TriggerAddForce.h"

#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/BodyPartLookup.h"
#include "game/Player.h"

namespace game {

PF_DEFINE_COMPONENT(TriggerAddForce) {
  type.Field("m_forceScale", &TriggerAddForce::m_forceScale);
  type.Field("m_forceMode", &TriggerAddForce::m_forceMode);
  type.Field("m_onEnter", &TriggerAddForce::m_onEnter);
  type.Field("m_onStay", &TriggerAddForce::m_onStay);
  type.Field("m_onExit", &TriggerAddForce::m_onExit);
  type.Field("m_onlyApplyOnTorso", &TriggerAddForce::m_onlyApplyOnTorso);
  type.Field("m_applyToAllBones", &TriggerAddForce::m_applyToAllBones);
  type.Field("m_setVelZeroOnEnter", &TriggerAddForce::m_setVelZeroOnEnter);
}

void TriggerAddForce::Awake() {
  m_transform = &GetTransform();
  m_layerVehicle = engine::LayerMask::NameToLayer("Vehicle");
  m_layerPlayerRagdoll = engine::LayerMask::NameToLayer("PlayerRagdoll");
}

void TriggerAddForce::OnTriggerEnter(engine::Collider& other) {
  // Tied to the torso, so the other limbs passing in do not stop the character again.
  if (m_setVelZeroOnEnter && BodyPartLookup::BodyPartName(other) == "torso") {
    for (engine::Rigidbody* body : CharacterBodies(other)) {
      body->SetVelocity(engine::Vector3::Zero());
    }
  }
  if (m_onEnter) {
    ApplyForce(other);
  }
}

void TriggerAddForce::OnTriggerStay(engine::Collider& other) {
  if (m_onStay) {
    ApplyForce(other);
  }
}

void TriggerAddForce::OnTriggerExit(engine::Collider& other) {
  if (m_onExit) {
    ApplyForce(other);
  }
}

void TriggerAddForce::ApplyForce(engine::Collider& collider) {
  const engine::Transform* zone = m_transform.Get();
  if (zone == nullptr) {
    return;
  }
  // Read at each push, so a zone that turns also turns its force; a negative scale pushes
  // backwards.
  const engine::Vector3 force = zone->Forward() * m_forceScale;
  const int layer = collider.GetGameObject().GetLayer();
  // A layer name the project lacks is stored as -1, which a negative layer would wrongly match
  // below.
  if (layer < 0) {
    return;
  }
  // Vehicles are handled before the torso and all-bones settings, which therefore affect
  // characters only.
  if (layer == m_layerVehicle) {
    if (engine::Rigidbody* body = collider.GetAttachedRigidbody()) {
      body->AddForce(force, m_forceMode);
    }
    return;
  }
  if (layer != m_layerPlayerRagdoll) {
    return;
  }
  if (m_onlyApplyOnTorso && BodyPartLookup::BodyPartName(collider) != "torso") {
    return;
  }
  if (!m_applyToAllBones) {
    if (engine::Rigidbody* body = collider.GetAttachedRigidbody()) {
      body->AddForce(force, m_forceMode);
    }
    return;
  }
  // Each body gets the full force, not a share, and this runs for each collider that reports: with
  // three bones inside during one step, every body is pushed three times.
  for (engine::Rigidbody* body : CharacterBodies(collider)) {
    body->AddForce(force, m_forceMode);
  }
}

std::vector<engine::Rigidbody*> TriggerAddForce::CharacterBodies(const engine::Collider& collider) {
  std::vector<engine::Rigidbody*> bodies;
  if (const Player* player = collider.GetComponentInParent<Player>()) {
    player->GetGameObject().GetComponentsInChildren(bodies);
  }
  return bodies;
}

}  // namespace game
