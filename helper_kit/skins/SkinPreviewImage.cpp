/*
 * Fetches the preview camera's picture each frame and hands it to the image only when it differs
 * from the last one.
 */
#include "helper_kit/skins/SkinPreviewImage.h"

#include "engine/content/TypeBuilder.h"
#include "helper_kit/skins/SkinPreviewCamera.h"
#include "helper_kit/skins/SkinSystem.h"

namespace helperkit {

PF_DEFINE_COMPONENT(SkinPreviewImage) {}

void SkinPreviewImage::Awake() {
  m_image = GetComponent<engine::RawImage>();
}

void SkinPreviewImage::Update() {
  engine::RawImage* image = m_image.Get();
  if (image == nullptr) {
    return;
  }
  const SkinSystem* system = SkinSystem::Instance();
  const SkinPreviewCamera* camera = system != nullptr ? system->GetSkinPreviewCamera() : nullptr;
  std::shared_ptr<engine::Texture> texture;
  if (camera != nullptr) {
    texture = camera->GetTexture();
  }
  // `m_shown` starts null, so the authored picture is left alone until a preview exists. When the
  // preview goes away, null is set once.
  if (texture != m_shown) {
    m_shown = texture;
    image->SetTexture(texture);
  }
}

}  // namespace helperkit
