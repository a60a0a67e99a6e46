#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
}

namespace game {

/// Switches an effect on: when any collider enters, `m_particle` (if set) is activated.
/// Main thread only.
class ParticleTrigger : public engine::Component {
  PF_COMPONENT(ParticleTrigger, engine::Component)

 public:
  /// The effect object, inactive until something enters; optional.
  engine::Ref<engine::GameObject> m_particle;

  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
