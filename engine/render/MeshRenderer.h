#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Draws the mesh of the object's MeshFilter at the object's transform: sub-mesh i with
/// material i (the last material for sub-meshes beyond the list).
class MeshRenderer : public Renderer {
  PF_COMPONENT(MeshRenderer, Renderer)

 public:
  void CollectDraws(DrawList& list, const Camera& camera) override;
};

}  // namespace engine
