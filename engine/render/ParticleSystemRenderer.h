#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Draws the particles of the ParticleSystem on the same object as camera-facing squares with
/// its first material's texture (Transparent, white, when it has no material), each particle's
/// colour times the material colour.
class ParticleSystemRenderer : public Renderer {
  PF_COMPONENT(ParticleSystemRenderer, Renderer)

 public:
  void CollectDraws(DrawList& list, const Camera& camera) override;
};

}  // namespace engine
