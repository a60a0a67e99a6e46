/*
 * Switches the effect object on when a collider enters; a missing object is skipped, and nothing
 * here switches it off.
 */
#include "game/ParticleTrigger.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"

namespace game {

PF_DEFINE_COMPONENT(ParticleTrigger) {
  type.Field("m_particle", &ParticleTrigger::m_particle);
}

void ParticleTrigger::OnTriggerEnter(engine::Collider& /*other*/) {
  if (engine::GameObject* particle = m_particle.Get()) {
    particle->SetActive(true);
  }
}

}  // namespace game
