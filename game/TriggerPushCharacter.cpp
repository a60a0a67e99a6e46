/*
 * Passes a vehicle's entry into the trigger on to the level found at creation.
 */
#include "game/TriggerPushCharacter.h"

#include "engine/content/LayerMask.h"
#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "game/LevelManager.h"

namespace game {

PF_DEFINE_COMPONENT(TriggerPushCharacter) {}

void TriggerPushCharacter::Awake() {
  m_layerVehicle = engine::LayerMask::NameToLayer("Vehicle");
  m_level = LevelManager::Instance();
}

void TriggerPushCharacter::OnTriggerEnter(engine::Collider& other) {
  // Without a "Vehicle" layer the index is negative and no collider sets this off.
  if (m_layerVehicle < 0 || other.GetGameObject().GetLayer() != m_layerVehicle) {
    return;
  }
  if (LevelManager* level = m_level.Get()) {
    level->PushCharacter();
  }
}

}  // namespace game
