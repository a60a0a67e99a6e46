#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
}

namespace game {

/// Lets a level object hang still until something hits it: when a collision begins, its rigid
/// body stops being kinematic and its gravity is switched to `m_enableGravity`.
class DisableKinematic : public engine::Component {
  PF_COMPONENT(DisableKinematic, engine::Component)

 public:
  /// Gravity of the body once it has been hit.
  bool m_enableGravity = true;

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Ref<engine::Rigidbody> m_rigidbody;
};

}  // namespace game
