#include "helper_kit/skins/SkinPreviewCamera.h"

#include "engine/content/TypeBuilder.h"
#include "helper_kit/skins/SkinSystem.h"

namespace helperkit {

PF_DEFINE_COMPONENT(SkinPreviewCamera) {
  type.Field("m_enableOnlyIfSkinUnlockUIIsActive", &SkinPreviewCamera::m_enableOnlyIfSkinUnlockUIIsActive);
}

bool SkinPreviewCamera::ShouldRender() const {
  if (!m_enableOnlyIfSkinUnlockUIIsActive) {
    return true;
  }
  const SkinSystem* system = SkinSystem::Instance();
  return system != nullptr && system->GetIsSkinUIActive();
}

void SkinPreviewCamera::Start() {
  m_camera = GetComponent<engine::Camera>();
}

void SkinPreviewCamera::Update() {
  if (engine::Camera* camera = m_camera.Get()) {
    camera->SetEnabled(ShouldRender());
  }
}

}  // namespace helperkit
