/*
 * Turns the first touch into a one-time blast. Both physics callbacks end in Explode(), where
 * m_state lets the first call through and turns later ones away. Awake() has to run earlier,
 * because it fills the layer mask and the level and audio references that the blast reads. A
 * missing layer, audio manager, particle or level skips its own step and leaves the rest of the
 * blast intact.
 */
#include "game/Explosive.h"

#include <vector>

#include "engine/content/LayerMask.h"
#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "game/AudioManager.h"
#include "game/LevelManager.h"
#include "helper_kit/KitAssert.h"

namespace game {

PF_DEFINE_COMPONENT(Explosive) {
  type.Field("m_radius", &Explosive::m_radius);
  type.Field("m_forceScale", &Explosive::m_forceScale);
  type.Field("m_forceMode", &Explosive::m_forceMode);
  type.Field("m_upwardsModifier", &Explosive::m_upwardsModifier);
  type.Field("m_extraUpwardsForce", &Explosive::m_extraUpwardsForce);
  type.Field("m_debugShowRadius", &Explosive::m_debugShowRadius);
  type.Field("m_explosionParticle", &Explosive::m_explosionParticle);
  type.Field("m_AddScoreOnExplosion", &Explosive::m_AddScoreOnExplosion);
}

namespace {
constexpr float kExplosiveSweepDistance = 1000.0f;
}

void Explosive::Awake() {
  const int layer = engine::LayerMask::NameToLayer("PlayerRagdoll");
  // The index becomes a one-bit mask, so layer 8 gives 256. A negative index gives 0, which makes
  // Explode() skip the sweep.
  m_layerMask = layer >= 0 ? 1 << layer : 0;
  m_level = LevelManager::Instance();
  m_audio = AudioManager::Instance();
}

void Explosive::OnCollisionEnter(const engine::Collision& /*collision*/) {
  Explode();
}

void Explosive::OnTriggerEnter(engine::Collider& /*other*/) {
  Explode();
}

void Explosive::Explode() {
  if (m_state != ExplosiveState::Idle) {
    return;
  }
  // Set before any effect runs, so a further contact in the same frame stops at the check above.
  m_state = ExplosiveState::Destroyed;
  engine::Destroy(&GetGameObject());

  const engine::Vector3 position = GetTransform().GetPosition();
  if (m_layerMask != 0) {
    const std::vector<engine::RaycastHit> hits = engine::Physics::SphereCastAll(
        position, m_radius, GetTransform().Forward(), kExplosiveSweepDistance, engine::LayerMask(m_layerMask),
        engine::QueryTriggerInteraction::Ignore);
    for (const engine::RaycastHit& hit : hits) {
      engine::Rigidbody* body =
          hit.collider.Get() != nullptr ? hit.collider.Get()->GetAttachedRigidbody() : nullptr;
      helperkit::KitAssert::Check(body != nullptr, "hit collider has a rigid body");
      if (body == nullptr) {
        continue;
      }
      body->AddExplosionForce(m_forceScale, position, m_radius, m_upwardsModifier, m_forceMode);
      // Acceleration mode ignores mass, so heavy and light bodies gain the same upward speed from
      // this push.
      body->AddForce(engine::Vector3(0.0f, m_extraUpwardsForce, 0.0f), engine::ForceMode::Acceleration);
    }
  }
  if (AudioManager* audio = m_audio.Get()) {
    audio->PlaySound("explosion");
  }
  // The effect takes the rotation stored in its own template, so a tipped barrel does not tilt it.
  if (m_explosionParticle != nullptr && m_explosionParticle->Root() != nullptr) {
    engine::Instantiate(*m_explosionParticle, position,
                        m_explosionParticle->Root()->GetTransform().GetRotation());
  }
  if (LevelManager* level = m_level.Get()) {
    level->AddScore(m_AddScoreOnExplosion);
  }
}

}  // namespace game
