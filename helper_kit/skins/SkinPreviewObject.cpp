#include "helper_kit/skins/SkinPreviewObject.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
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
  if (skinIndex == m_currentSkinIndex) {
    return;
  }
  m_currentSkinIndex = skinIndex;
  if (SkinObjectBase* old = m_skin.Get()) {
    engine::Destroy(&old->GetGameObject());
  }
  m_skin.Reset();
  SkinSystem* system = SkinSystem::Instance();
  SkinObjectBase* skin =
      system != nullptr ? system->InstantiateSkin(skinIndex, &GetTransform(), m_materialIndex, true) : nullptr;
  if (skin == nullptr) {
    return;
  }
  m_skin = skin;
  const int layer = engine::LayerMask::NameToLayer(m_layerName);
  if (layer >= 0) {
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
