#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "helper_kit/CameraScreenShakeParams.h"

namespace engine {
class ActiveRagdoll;
class Animator;
class Renderer;
class Rigidbody;
}  // namespace engine

namespace helperkit {
class RagdollComponent;
}

namespace game {

/// A ragdoll enemy that walks to the player (EnemyInput, CharacterMovement on the same object,
/// its ragdoll below on the "EnemyRagdoll" layer) and dies when a limp ragdoll (the pushed
/// character's, or a dead enemy's) hits it (EnemyBodyPart). Dying happens once: the ragdoll goes
/// limp, every material of `m_renderers` turns `m_colorOnDeath`, the walking stops, and the enemy
/// sounds, buzzes and shakes the camera as a broken body part does. Main thread only.
class Enemy : public engine::Component {
  PF_COMPONENT(Enemy, engine::Component)

 public:
  /// Used when there is no active-ragdoll controller below the enemy.
  engine::Ref<helperkit::RagdollComponent> m_ragdollComponent;
  /// Recoloured at death.
  std::vector<engine::Ref<engine::Renderer>> m_renderers;
  /// Colour of every material after death.
  engine::Color m_colorOnDeath = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
  /// The camera's shake at death.
  helperkit::CameraScreenShakeParams m_deathShake;

  /// Raised once for every enemy that dies (for counting tools such as the simulator).
  static engine::Signal<const Enemy&>& OnEnemyDied();

  bool IsAlive() const { return m_isAlive; }
  /// The ragdoll's bodies: those under the active-ragdoll controller, else under the ragdoll
  /// component (found at creation).
  const std::vector<engine::Ref<engine::Rigidbody>>& Rigidbodies() const { return m_rigidbodies; }
  engine::ActiveRagdoll* GetActiveRagdoll() const;

  /// Only while alive: see the class comment. Later calls do nothing.
  void Die();

  void Awake() override;

 private:
  engine::Ref<engine::ActiveRagdoll> m_activeRagdoll;
  engine::Ref<engine::Animator> m_animator;
  std::vector<engine::Ref<engine::Rigidbody>> m_rigidbodies;
  bool m_isAlive = true;
};

}  // namespace game
