/*
 * Polls the skin system each frame instead of listening for changes. Update passes the equipped
 * index to ChangeSkin, which returns at once when that index is already current and otherwise
 * leaves the swap to ReplaceSkin.
 */
#include "helper_kit/skins/SkinIngameObject.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/skins/SkinObjectBase.h"
#include "helper_kit/skins/SkinSystem.h"

namespace helperkit {

PF_DEFINE_COMPONENT(SkinIngameObject) {
  type.Field("m_category", &SkinIngameObject::m_category);
  type.Field("m_materialIndex", &SkinIngameObject::m_materialIndex);
  type.Field("m_skinParent", &SkinIngameObject::m_skinParent);
}

void SkinIngameObject::Update() {
  if (SkinSystem* system = SkinSystem::Instance()) {
    ChangeSkin(system->GetEquippedSkin(m_category));
  }
}

void SkinIngameObject::ChangeSkin(int skinIndex) {
  SkinSystem* system = SkinSystem::Instance();
  if (skinIndex == m_currentSkinIndex || system == nullptr) {
    return;
  }
  // Stored whether or not a skin comes back, so an index without a template is tried once and not
  // again every frame.
  m_currentSkinIndex = skinIndex;
  if (SkinObjectBase* skin =
          system->ReplaceSkin(m_skin, skinIndex, m_skinParent.Get(), m_materialIndex, false)) {
    OnSkinChangedEvent.Invoke(skin);
  }
}

}  // namespace helperkit
