#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RawImage.h"

namespace helperkit {

/// Scrolls the picture of a raw image continuously by `m_offsetVelocity` (texture fractions per
/// second of unscaled time): the offset moves the image's shown part (its uv rectangle's x and y;
/// the size is kept). Only the offset's fractional part is applied, which shows the same for a
/// repeating picture and keeps its precision over a long run. Main thread only.
class UITextureScrolling : public engine::Component {
  PF_COMPONENT(UITextureScrolling, engine::Component)

 public:
  /// Authored: offset per second.
  engine::Vector2 m_offsetVelocity = engine::Vector2(1.0f, 1.0f);

  /// The offset reached so far (not wrapped).
  engine::Vector2 GetCurrentOffset() const { return m_currentOffset; }

  void Start() override;
  void Update() override;

 private:
  engine::Ref<engine::RawImage> m_rawImage;
  engine::Vector2 m_currentOffset;
};

}  // namespace helperkit
