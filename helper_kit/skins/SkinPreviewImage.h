#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/ui/RawImage.h"

namespace helperkit {

/// Shows the skin shop's three-dimensional preview in the UI: each frame the RawImage on its
/// object shows the picture of the skin system's preview camera (SkinPreviewCamera::GetTexture).
/// Without a skin system, a preview camera or a picture the image goes back to its authored
/// picture. Place it in a shop window's template; it needs nothing authored. Main thread only.
class SkinPreviewImage : public engine::Component {
  PF_COMPONENT(SkinPreviewImage, engine::Component)

 public:
  /// The picture shown now (the preview camera's), or null.
  const std::shared_ptr<engine::Texture>& GetShownTexture() const { return m_shown; }

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::RawImage> m_image;
  std::shared_ptr<engine::Texture> m_shown;
};

}  // namespace helperkit
