/*
 * Feeds the living particles of the ParticleSystem beside it into a dynamic batch for one camera,
 * reading that system without changing it.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/StripBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(ParticleSystemRenderer) {}

void ParticleSystemRenderer::CollectDraws(DrawList& list, const Camera& camera) {
  const ParticleSystem* system = GetComponent<ParticleSystem>();
  // Leaving here, before the list is asked for a batch, keeps idle systems out of it.
  if (system == nullptr || system->ParticleCount() == 0) {
    return;
  }
  const Material* material = DrawnMaterial(0);
  const Color tint = material != nullptr ? material->GetColor() : Color::White();
  DynamicBatch& batch = list.Dynamic(material);
  // Read once per call, since these axes turn every square to this camera.
  const Vector3 right = camera.GetTransform().Right();
  const Vector3 up = camera.GetTransform().Up();
  for (const ParticleSystem::Particle& p : system->Particles()) {
    StripBuilder::Billboard(batch, p.position, p.size, p.color * tint, right, up);
  }
}

}  // namespace engine
