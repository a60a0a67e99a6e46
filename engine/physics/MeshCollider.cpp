/*
 * Gives a collider its mesh, either one set in code or a built-in primitive, and describes it as a
 * hull or triangle surface. The setters report changes through NotifyChanged.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(MeshCollider) {
  type.Field("m_primitive", &MeshCollider::m_primitive);
  type.Field("m_convex", &MeshCollider::m_convex);
}

std::shared_ptr<const Mesh> MeshCollider::GetSharedMesh() const {
  return m_mesh ? m_mesh : MeshPrimitives::Get(m_primitive);
}

// Passing null goes back to the primitive.
void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
  m_mesh = std::move(mesh);
  NotifyChanged();
}

void MeshCollider::SetPrimitive(PrimitiveType primitive) {
  m_primitive = primitive;
  NotifyChanged();
}

void MeshCollider::SetConvex(bool convex) {
  m_convex = convex;
  NotifyChanged();
}

bool MeshCollider::DescribeShape(PhysicsShape& shape) const {
  std::shared_ptr<const Mesh> mesh = GetSharedMesh();
  // Leaves `shape` untouched when there is no triangle to collide with.
  if (!mesh || mesh->TriangleCount() == 0) {
    return false;
  }
  shape.type = m_convex ? PhysicsShapeType::ConvexMesh : PhysicsShapeType::TriangleMesh;
  shape.mesh = std::move(mesh);
  // Scale travels beside the mesh, so the shared vertices stay unscaled.
  shape.meshScale = GetTransform().GetLossyScale();
  shape.position = Vector3();
  shape.rotation = Quaternion::Identity();
  return true;
}

}  // namespace engine
