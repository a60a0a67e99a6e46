#pragma once

#include <memory>

#include "engine/mesh/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

/// Holds the mesh that the object's MeshRenderer draws (and mesh colliders may use).
class MeshFilter : public Component {
  PF_COMPONENT(MeshFilter, Component)

 public:
  const std::shared_ptr<Mesh>& GetMesh() const { return m_mesh; }
  void SetMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

 private:
  std::shared_ptr<Mesh> m_mesh;
};

}  // namespace engine
