/*
 * Watches a particle effect each frame and, when it has died out, frees or destroys its object
 * once.
 */
#include "helper_kit/AutoDestroyParticle.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace helperkit {

PF_DEFINE_COMPONENT(AutoDestroyParticle) {
  type.Field("m_objectToDestroy", &AutoDestroyParticle::m_objectToDestroy);
}

void AutoDestroyParticle::Start() {
  m_particleSystem = GetComponent<engine::ParticleSystem>();
  if (engine::ParticleSystem* particles = m_particleSystem.Get()) {
    // A looping system would keep emitting, and Update would wait for its end forever.
    particles->SetLooping(false);
  }
}

void AutoDestroyParticle::OnEnable() {
  m_removed = false;
}

void AutoDestroyParticle::Update() {
  if (m_removed) {
    return;
  }
  if (engine::ParticleSystem* particles = m_particleSystem.Get();
      particles != nullptr && particles->IsAlive()) {
    return;
  }
  // Set before the removal, so another Update on the same object cannot remove it twice.
  m_removed = true;
  // The pool takes precedence: a pooled object is returned, even when a target to destroy is set.
  if (m_handle.IsPooled()) {
    m_handle.Free();  // a stale handle only clears: the copy is the pool's
  } else if (engine::GameObject* target = m_objectToDestroy.Get()) {
    engine::Destroy(target);
  } else {
    engine::Destroy(&GetGameObject());
  }
}

}  // namespace helperkit
