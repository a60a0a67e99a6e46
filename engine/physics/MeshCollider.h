#pragma once

#include <memory>

#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/physics/Collider.h"

namespace engine {

/// A collider shaped like a mesh, scaled by the transform. Content names a built-in shape in
/// `m_primitive`; code may hand it any mesh with SetSharedMesh, which takes precedence. With
/// `m_convex` the collider is the convex hull of the mesh's vertices; otherwise it is the
/// triangle surface itself, which only static colliders can be: under a body a non-convex mesh
/// is used as its hull (with a warning).
class MeshCollider : public Collider {
  PF_COMPONENT(MeshCollider, Collider)

 public:
  /// The mesh used: the one set in code, else the primitive's; null for none.
  std::shared_ptr<const Mesh> GetSharedMesh() const;
  void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
  PrimitiveType GetPrimitive() const { return m_primitive; }
  void SetPrimitive(PrimitiveType primitive);
  bool IsConvex() const { return m_convex; }
  void SetConvex(bool convex);

  bool DescribeShape(PhysicsShape& shape) const override;

 private:
  PrimitiveType m_primitive = PrimitiveType::None;
  bool m_convex = false;
  std::shared_ptr<const Mesh> m_mesh;
};

}  // namespace engine
