/*
 * Keeps the skin instance under this object in step with an index polled every frame. Update picks
 * the index and hands it to ChangeSkin, which acts only on a change and leaves the swap itself to
 * SkinSystem::ReplaceSkin. A custom preview uses the same ChangeSkin, but following must be off,
 * or the next Update would swap it back.
 */
#include "helper_kit/skins/SkinPreviewObject.h"

#include "engine/content/LayerMask.h"
#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/skins/SkinObjectBase.h"
#include "helper_kit/skins/SkinSystem.h"

namespace helperkit {

PF_DEFINE_COMPONENT(SkinPreviewObject) {
  type.Field("m_category", &SkinPreviewObject::m_category);
  type.Field("m_materialIndex", &SkinPreviewObject::m_materialIndex);
  type.Field("m_layerName", &SkinPreviewObject::m_layerName);
  type.Field("m_useEquippedSkinInSelection", &SkinPreviewObject::m_useEquippedSkinInSelection);
}

void SkinPreviewObject::Update() {
  SkinSystem* system = SkinSystem::Instance();
  if (!m_useSelectedSkin || system == nullptr) {
    return;
  }
  ChangeSkin(m_useEquippedSkinInSelection ? system->GetEquippedSkin(m_category)
                                          : system->GetSelectedSkinIndex());
}

void SkinPreviewObject::ChangeSkin(int skinIndex) {
  SkinSystem* system = SkinSystem::Instance();
  if (skinIndex == m_currentSkinIndex || system == nullptr) {
    return;
  }
  // Recorded even if the index turns out to have no template, so that Update does not retry it
  // each frame.
  m_currentSkinIndex = skinIndex;
  SkinObjectBase* skin = system->ReplaceSkin(m_skin, skinIndex, &GetTransform(), m_materialIndex, true);
  const int layer = engine::LayerMask::NameToLayer(m_layerName);
  if (skin != nullptr && layer >= 0) {
    SetLayer(skin->GetGameObject(), layer);
  }
}

void SkinPreviewObject::SetLayer(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (engine::Transform* child : object.GetTransform().GetChildren()) {
    SetLayer(child->GetGameObject(), layer);
  }
}

}  // namespace helperkit
