#include "helper_kit/skins/SkinObject3D.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace helperkit {

namespace {

// The material of variant `materialIndex` (from 1), or null when the array has no such entry.
const std::shared_ptr<engine::Material>* SkinObject3DVariant(
    const std::vector<std::shared_ptr<engine::Material>>& materials, int materialIndex) {
  if (materialIndex < 1 || static_cast<size_t>(materialIndex) > materials.size()) {
    return nullptr;
  }
  return &materials[static_cast<size_t>(materialIndex) - 1];
}

// Replaces the renderer's first material, as assigning a renderer's material does.
void SkinObject3DSetFirstMaterial(engine::Renderer& renderer,
                                  const std::shared_ptr<engine::Material>& material) {
  std::vector<std::shared_ptr<engine::Material>> materials = renderer.GetSharedMaterials();
  if (materials.empty()) {
    materials.push_back(material);
  } else {
    materials[0] = material;
  }
  renderer.SetSharedMaterials(std::move(materials));
}

}  // namespace

PF_DEFINE_COMPONENT(SkinObject3D) {
  type.Field("m_characterMaterials", &SkinObject3D::m_characterMaterials);
  type.Field("m_accessoryMaterials", &SkinObject3D::m_accessoryMaterials);
  type.Field("m_characterRenderers", &SkinObject3D::m_characterRenderers);
  type.Field("m_accessoryRenderers", &SkinObject3D::m_accessoryRenderers);
  type.Field("m_animStateInUIParamName", &SkinObject3D::m_animStateInUIParamName);
}

void SkinObject3D::Create(int materialIndex, bool /*isInUI*/) {
  GetTransform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, 0.0f));
  if (m_characterMaterials.empty()) {
    return;
  }
  // An index outside an array picks no variant rather than reading past its end.
  if (const auto* body = SkinObject3DVariant(m_characterMaterials, materialIndex)) {
    for (const auto& renderer : m_characterRenderers) {
      if (engine::SkinnedMeshRenderer* target = renderer.Get()) {
        SkinObject3DSetFirstMaterial(*target, *body);
      }
    }
  }
  if (const auto* accessory = SkinObject3DVariant(m_accessoryMaterials, materialIndex)) {
    for (const auto& renderer : m_accessoryRenderers) {
      if (engine::MeshRenderer* target = renderer.Get()) {
        SkinObject3DSetFirstMaterial(*target, *accessory);
      }
    }
  }
}

}  // namespace helperkit
