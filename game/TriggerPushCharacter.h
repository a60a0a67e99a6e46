#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace game {

class LevelManager;

/// Ends the driving phase of a vehicle level: when a collider on the layer "Vehicle" enters,
/// the running level pushes the character out (LevelManager::PushCharacter, which does nothing
/// after its first success). Main thread only.
class TriggerPushCharacter : public engine::Component {
  PF_COMPONENT(TriggerPushCharacter, engine::Component)

 public:
  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  int m_layerVehicle = -1;
  // The level this is part of, found at creation.
  engine::Ref<LevelManager> m_level;
};

}  // namespace game
