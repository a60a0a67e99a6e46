/*
 * Feeds a growing offset into the image's uv rectangle every frame, on unscaled time so a paused
 * game still scrolls.
 */
#include "helper_kit/ui/UITextureScrolling.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UITextureScrolling) {
  type.Field("m_offsetVelocity", &UITextureScrolling::m_offsetVelocity);
}

void UITextureScrolling::Start() {
  m_rawImage = GetComponent<engine::RawImage>();
}

void UITextureScrolling::Update() {
  if (engine::RawImage* image = m_rawImage.Get()) {
    engine::Vector4 uv = image->GetUvRect();
    // Subtracting the floor gives a value from 0 up to 1 for negative offsets too: -0.25 becomes
    // -0.25 - (-1) = 0.75.
    uv.x = m_currentOffset.x - std::floor(m_currentOffset.x);
    uv.y = m_currentOffset.y - std::floor(m_currentOffset.y);
    image->SetUvRect(uv);
  }
  m_currentOffset += m_offsetVelocity * engine::Time::UnscaledDeltaTime();
}

}  // namespace helperkit
