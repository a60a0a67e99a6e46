/*
 * Poses the character by giving each part that has a mesh its own model matrix from its bone's
 * current transform, with no vertex blending.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/DrawList.h"

namespace engine {

PF_DEFINE_RECORD(SkinnedMeshPart) {
  type.Field("m_bone", &SkinnedMeshPart::m_bone);
  type.Field("m_mesh", &SkinnedMeshPart::m_mesh);
  type.Field("m_position", &SkinnedMeshPart::m_position);
  type.Field("m_rotation", &SkinnedMeshPart::m_rotation);
  type.Field("m_scale", &SkinnedMeshPart::m_scale);
}

PF_DEFINE_COMPONENT(SkinnedMeshRenderer) {
  type.Field("m_sharedMesh", &SkinnedMeshRenderer::m_sharedMesh);
  type.Field("m_parts", &SkinnedMeshRenderer::m_parts);
}

void SkinnedMeshRenderer::CollectDraws(DrawList& list, const Camera& /*camera*/) {
  for (size_t i = 0; i < m_parts.size(); ++i) {
    const SkinnedMeshPart& part = m_parts[i];
    const std::shared_ptr<Mesh>& mesh = part.m_mesh ? part.m_mesh : m_sharedMesh;
    // A skipped part still uses up its index, so the parts after it keep their own materials.
    if (!mesh) {
      continue;
    }
    const Transform* bone = part.m_bone.Get();
    if (bone == nullptr) {
      bone = &GetTransform();
    }
    // The part's offset applies first, in bone space, then the bone's world matrix; swapped, the
    // offset would not turn with the bone.
    const Matrix4x4 model =
        bone->GetLocalToWorldMatrix() * Matrix4x4::TRS(part.m_position, part.m_rotation, part.m_scale);
    list.AddMesh(mesh, 0, DrawnMaterial(i), model, m_castShadows, m_receiveShadows);
  }
}

}  // namespace engine
