/*
 * Swaps an intact object for its loose pieces when something enters its trigger. Start hides the
 * authored shards and remembers their renderers. The first OnTriggerEnter shatters or hides the
 * cover, shows the shards, can push them away from the entering object's position, plays the sound
 * and switches the trigger off. The broken state is not reset here, so later entries do nothing.
 */
#include "game/Destructable.h"

#include "engine/content/LayerMask.h"
#include "engine/content/TypeBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/AudioManager.h"
#include "helper_kit/effects/MeshExploder.h"

namespace game {

PF_DEFINE_COMPONENT(Destructable) {
  type.Field("m_rigidbodies", &Destructable::m_rigidbodies);
  type.Field("m_coverMesh", &Destructable::m_coverMesh);
  type.Field("m_useExplosionForce", &Destructable::m_useExplosionForce);
  type.Field("m_explosForce", &Destructable::m_explosForce);
  type.Field("m_explosRadius", &Destructable::m_explosRadius);
  type.Field("m_shatterCover", &Destructable::m_shatterCover);
}

void Destructable::Start() {
  m_audio = AudioManager::Instance();
  m_trigger = GetComponent<engine::Collider>();
  m_fractureMeshes.clear();
  for (const engine::Ref<engine::Rigidbody>& ref : m_rigidbodies) {
    engine::Rigidbody* shard = ref.Get();
    engine::MeshRenderer* renderer = shard != nullptr ? shard->GetComponent<engine::MeshRenderer>() : nullptr;
    if (shard != nullptr) {
      shard->GetGameObject().SetActive(false);
    }
    if (renderer != nullptr) {
      renderer->SetEnabled(false);
    }
    // A shard without a renderer adds a null entry, which the loop in OnTriggerEnter skips.
    m_fractureMeshes.emplace_back(renderer);
  }
}

void Destructable::OnTriggerEnter(engine::Collider& other) {
  // Notifications of one step are delivered together: only the first entry breaks the glass.
  if (m_isBroken) {
    return;
  }
  m_isBroken = true;
  const engine::Vector3 centre = other.GetTransform().GetPosition();
  if (engine::GameObject* cover = m_coverMesh.Get()) {
    if (m_shatterCover) {
      const int layer = engine::LayerMask::NameToLayer("TransparentFX");
      for (engine::GameObject* shard : helperkit::MeshExploder::Shatter(*cover, true)) {
        // A negative result means the layer name is unknown; the shard then keeps the layer it
        // has.
        shard->SetLayer(layer >= 0 ? layer : shard->GetLayer());
        if (m_useExplosionForce) {
          shard->GetComponent<engine::Rigidbody>()->AddExplosionForce(m_explosForce, centre, m_explosRadius);
        }
        m_coverShards.emplace_back(shard);
      }
    } else {
      cover->SetActive(false);
    }
  }
  for (const engine::Ref<engine::MeshRenderer>& ref : m_fractureMeshes) {
    if (engine::MeshRenderer* renderer = ref.Get()) {
      renderer->SetEnabled(true);
    }
  }
  for (const engine::Ref<engine::Rigidbody>& ref : m_rigidbodies) {
    if (engine::Rigidbody* shard = ref.Get()) {
      // The object is made active before the push, so the force goes to an active body.
      shard->GetGameObject().SetActive(true);
      if (m_useExplosionForce) {
        shard->AddExplosionForce(m_explosForce, centre, m_explosRadius);
      }
    }
  }
  if (AudioManager* audio = m_audio.Get()) {
    audio->PlaySound("glass_shatter");
  }
  // Stops entries in later steps; `m_isBroken` covers those still to be delivered in this one.
  if (engine::Collider* trigger = m_trigger.Get()) {
    trigger->SetEnabled(false);
  }
}

}  // namespace game
