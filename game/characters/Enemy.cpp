/*
 * Holds an enemy's life state and carries out its death. Awake gathers the ragdoll parts, and Die
 * uses them once: it releases the ragdoll, recolours it, halts the walking components, plays the
 * feedback and finally raises the shared signal. Two ragdoll setups are supported, an
 * active-ragdoll controller or plain bodies posed by an animator, and the controller wins when
 * both exist.
 */
#include "game/characters/Enemy.h"

#include "engine/anim/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "game/characters/CharacterMovement.h"
#include "game/characters/CharacterTransform.h"
#include "game/characters/ICharacterInput.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/CameraScreenShake.h"
#include "helper_kit/RagdollComponent.h"

namespace game {

PF_DEFINE_COMPONENT(Enemy) {
  type.Field("m_ragdollComponent", &Enemy::m_ragdollComponent);
  type.Field("m_renderers", &Enemy::m_renderers);
  type.Field("m_colorOnDeath", &Enemy::m_colorOnDeath);
  type.Field("m_deathShake", &Enemy::m_deathShake);
}

engine::Signal<const Enemy&>& Enemy::OnEnemyDied() {
  // Allocated on first use and not deleted, so the signal stays valid for listeners that
  // disconnect late during program shutdown.
  static auto* signal = new engine::Signal<const Enemy&>();
  return *signal;
}

engine::ActiveRagdoll* Enemy::GetActiveRagdoll() const {
  return m_activeRagdoll.Get();
}

void Enemy::Awake() {
  m_activeRagdoll = GetComponentInChildren<engine::ActiveRagdoll>();
  m_animator = GetComponentInChildren<engine::Animator>();
  std::vector<engine::Rigidbody*> bodies;
  // Only one source is searched. With neither present the list stays empty, and Die then has no
  // limb bodies to release.
  if (engine::ActiveRagdoll* controller = m_activeRagdoll.Get()) {
    controller->GetGameObject().GetComponentsInChildren(bodies, true);
  } else if (helperkit::RagdollComponent* ragdoll = m_ragdollComponent.Get()) {
    ragdoll->GetGameObject().GetComponentsInChildren(bodies, true);
  }
  m_rigidbodies.clear();
  for (engine::Rigidbody* body : bodies) {
    m_rigidbodies.emplace_back(body);
  }
}

void Enemy::Die() {
  if (!m_isAlive) {
    return;
  }
  // Cleared before any effect runs, so a call to Die that comes back from one of them, or from a
  // signal listener, returns at once.
  m_isAlive = false;
  if (engine::ActiveRagdoll* controller = m_activeRagdoll.Get()) {
    controller->Kill();
  } else {
    // Without a controller the limbs are handed to physics here, and the animator is switched off
    // so that it no longer poses the bones that the physics now moves.
    for (const engine::Ref<engine::Rigidbody>& ref : m_rigidbodies) {
      if (engine::Rigidbody* body = ref.Get()) {
        body->SetIsKinematic(false);
      }
    }
    if (engine::Animator* animator = m_animator.Get()) {
      animator->SetEnabled(false);
    }
  }
  for (const engine::Ref<engine::Renderer>& ref : m_renderers) {
    if (engine::Renderer* renderer = ref.Get()) {
      for (const std::shared_ptr<engine::Material>& material : renderer->GetMaterials()) {
        material->SetColor(m_colorOnDeath);
      }
    }
  }
  // The walker under the ragdoll has nothing left to carry: it stops where it is.
  for (engine::Component* walker : {static_cast<engine::Component*>(GetComponent<CharacterMovement>()),
                                    static_cast<engine::Component*>(GetComponent<CharacterTransform>()),
                                    static_cast<engine::Component*>(GetComponent<ICharacterInput>())}) {
    // Each of the three may be absent. Once disabled, the movement no longer pushes the body and
    // the input no longer looks for paths.
    if (walker != nullptr) {
      walker->SetEnabled(false);
    }
  }
  // This is the body on the enemy's own object, treated opposite to the limbs: its motion is
  // cleared first, then it becomes kinematic so that forces and gravity leave it in place.
  if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(engine::Vector3());
    body->SetIsKinematic(true);
  }

  const GameManagerData& data = LevelManager::Data();
  if (helperkit::BaseAudioManager2D* audio = helperkit::BaseAudioManager2D::InstanceBase()) {
    // The cooldown keeps several deaths close together from stacking the same sound.
    audio->PlaySoundWithCooldown("bodypart_break", data.m_sfxCooldownBreak);
  }
  LevelManager::Vibrate(data.m_vibrationHurtBreak);
  const LevelManager* level = LevelManager::Instance();
  // The shake needs a running level, its camera and a shake component on that camera; if one is
  // missing, the death goes on without it.
  const engine::Camera* camera = level != nullptr ? level->GetCamera() : nullptr;
  if (helperkit::CameraScreenShake* shake =
          camera != nullptr ? camera->GetComponent<helperkit::CameraScreenShake>() : nullptr) {
    shake->StartShake(m_deathShake);
  }
  // Raised last, so listeners see an enemy that is already dead, recoloured and stopped.
  OnEnemyDied().Invoke(*this);
}

}  // namespace game
