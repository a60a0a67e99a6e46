#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/mesh/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace engine {

/// One rigid part of a SkinnedMeshRenderer: a mesh that follows one bone, with an offset in the
/// bone's space.
struct SkinnedMeshPart {
  PF_RECORD(SkinnedMeshPart)

 public:
  /// The bone the part follows; a part without a bone follows the renderer's own object.
  Ref<Transform> m_bone;
  /// The part's mesh; null: the renderer's `m_sharedMesh`.
  std::shared_ptr<Mesh> m_mesh;
  Vector3 m_position;
  Quaternion m_rotation = Quaternion::Identity();
  Vector3 m_scale = Vector3::One();
};

/// The character's multi-material renderer. Our ragdolls are built from rigid parts, so it draws
/// one mesh per part at that part's bone: part i with material i (the last material when there
/// are fewer). Each part therefore has its own material, and GetMaterials() gives the
/// per-renderer instances in part order, so gameplay can find a body part's material by name
/// (FindMaterialIndex("foot_l")) and tint it alone.
class SkinnedMeshRenderer : public Renderer {
  PF_COMPONENT(SkinnedMeshRenderer, Renderer)

 public:
  const std::vector<SkinnedMeshPart>& GetParts() const { return m_parts; }
  void SetParts(std::vector<SkinnedMeshPart> parts) { m_parts = std::move(parts); }
  const std::shared_ptr<Mesh>& GetSharedMesh() const { return m_sharedMesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_sharedMesh = std::move(mesh); }

  void CollectDraws(DrawList& list, const Camera& camera) override;

 private:
  std::shared_ptr<Mesh> m_sharedMesh;
  std::vector<SkinnedMeshPart> m_parts;
};

}  // namespace engine
