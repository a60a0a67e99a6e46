/*
 * Gives the preview camera a texture to draw into and switches the camera on or off each frame.
 * Awake makes the texture and Start takes the camera reference, so Update changes nothing until
 * Start has run. GetTexture looks the camera up itself and does not depend on Start.
 */
#include "helper_kit/skins/SkinPreviewCamera.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "helper_kit/skins/SkinSystem.h"

namespace helperkit {

PF_DEFINE_COMPONENT(SkinPreviewCamera) {
  type.Field("m_enableOnlyIfSkinUnlockUIIsActive", &SkinPreviewCamera::m_enableOnlyIfSkinUnlockUIIsActive);
  type.Field("m_textureSize", &SkinPreviewCamera::m_textureSize);
}

bool SkinPreviewCamera::ShouldRender() const {
  if (!m_enableOnlyIfSkinUnlockUIIsActive) {
    return true;
  }
  const SkinSystem* system = SkinSystem::Instance();
  return system != nullptr && system->GetIsSkinUIActive();
}

std::shared_ptr<engine::RenderTexture> SkinPreviewCamera::GetTexture() const {
  const engine::Camera* camera = GetComponent<engine::Camera>();
  return camera != nullptr ? camera->GetTargetTexture() : nullptr;
}

void SkinPreviewCamera::Awake() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (camera == nullptr || camera->GetTargetTexture()) {
    return;
  }
  const int size = std::clamp(m_textureSize, kMinTextureSize, kMaxTextureSize);
  // The clamped value is written back so that the field matches the real texture: 4000 becomes
  // 2048 and 5 becomes 16.
  if (size != m_textureSize) {
    engine::Log::Warning("SkinPreviewCamera: m_textureSize out of range; clamped");
    m_textureSize = size;
  }
  camera->SetTargetTexture(std::make_shared<engine::RenderTexture>(size, size));
}

void SkinPreviewCamera::Start() {
  m_camera = GetComponent<engine::Camera>();
}

void SkinPreviewCamera::Update() {
  if (engine::Camera* camera = m_camera.Get()) {
    // Switches the Camera and not this component, so Update keeps running and can turn it on
    // again.
    camera->SetEnabled(ShouldRender());
  }
}

}  // namespace helperkit
