#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "helper_kit/skins/SkinObjectBase.h"

namespace helperkit {

/// A skin whose look comes in material variants: Create puts the instance at its parent's origin and
/// gives the body renderers the body material of the chosen variant and the accessory renderers its
/// accessory material (each renderer's first material; the others stay). Variants are numbered from
/// 1. Main thread only.
class SkinObject3D : public SkinObjectBase {
  PF_COMPONENT(SkinObject3D, SkinObjectBase)

 public:
  /// Local position zero; then, when body materials are authored, `materialIndex` (from 1) picks the
  /// variant: a body material for every `m_characterRenderers` entry and an accessory material for
  /// every `m_accessoryRenderers` entry. An index with no entry in an array leaves that array's
  /// renderers as they are. `isInUI` is meant for the animator's preview pose, which waits for the
  /// engine's animator.
  void Create(int materialIndex, bool isInUI) override;

  /// Authored: body materials, one per variant.
  std::vector<std::shared_ptr<engine::Material>> m_characterMaterials;
  /// Authored: accessory materials, one per variant (as many as the body materials).
  std::vector<std::shared_ptr<engine::Material>> m_accessoryMaterials;
  /// Authored: the renderers that take the body material.
  std::vector<engine::Ref<engine::SkinnedMeshRenderer>> m_characterRenderers;
  /// Authored: the renderers that take the accessory material.
  std::vector<engine::Ref<engine::MeshRenderer>> m_accessoryRenderers;
  /// Authored: the animator's bool parameter switched on for previews.
  std::string m_animStateInUIParamName = "ShowRoom";
};

}  // namespace helperkit
