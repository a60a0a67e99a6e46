/*
 * Hands each sub-mesh of the sibling MeshFilter's mesh to the draw list, and draws nothing without
 * a filter or mesh.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshFilter.h"

namespace engine {

PF_DEFINE_COMPONENT(MeshRenderer) {}

void MeshRenderer::CollectDraws(DrawList& list, const Camera& /*camera*/) {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  if (filter == nullptr || !filter->GetMesh()) {
    return;
  }
  const std::shared_ptr<Mesh>& mesh = filter->GetMesh();
  const Matrix4x4& model = GetTransform().GetLocalToWorldMatrix();
  for (int i = 0; i < mesh->SubMeshCount(); ++i) {
    // The sub-mesh index is part of the batch key, so a mesh with three sub-meshes fills three
    // batches even when they share a material.
    list.AddMesh(mesh, i, DrawnMaterial(static_cast<size_t>(i)), model, m_castShadows, m_receiveShadows);
  }
}

}  // namespace engine
