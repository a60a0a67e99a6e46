/*
 * Steps through a list of sprites in a coroutine and shows each on the object's image or material.
 * OnEnable rewinds and may start playback, PlayAnimation launches Run, and OnDisable stops it; the
 * running flag ties them together.
 */
#include "helper_kit/effects/SpriteAnimator.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace helperkit {

PF_DEFINE_COMPONENT(SpriteAnimator) {
  type.Field("m_sprites", &SpriteAnimator::m_sprites);
  type.Field("m_animationDuration", &SpriteAnimator::m_animationDuration);
  type.Field("m_autoPlay", &SpriteAnimator::m_autoPlay);
  type.Field("m_loop", &SpriteAnimator::m_loop);
}

void SpriteAnimator::UpdateFrameDeltaTime() {
  // No sprites, no frames to share the time between.
  m_frameDeltaTime = m_sprites.empty() ? 0.0f : m_animationDuration / static_cast<float>(m_sprites.size());
}

void SpriteAnimator::Awake() {
  UpdateFrameDeltaTime();
}

void SpriteAnimator::SetAnimationDuration(float seconds) {
  m_animationDuration = seconds;
  UpdateFrameDeltaTime();
}

void SpriteAnimator::SetFrameIndex(int index) {
  const int count = NumFrames();
  // Wraps both ways: with 5 sprites, 7 becomes 2 and -1 becomes 4. The added count is needed
  // because % keeps the sign of a negative index.
  m_frameIndex = count == 0 ? 0 : ((index % count) + count) % count;
}

void SpriteAnimator::OnEnable() {
  m_frameIndex = 0;
  m_isAnimationRunning = false;
  if (m_autoPlay) {
    PlayAnimation();
  }
}

void SpriteAnimator::OnDisable() {
  if (m_isAnimationRunning && !m_loop) {
    OnAnimationEnd.Invoke();
  }
  m_isAnimationRunning = false;
  if (m_routine.IsValid()) {
    StopCoroutine(m_routine);
    m_routine = {};
  }
}

void SpriteAnimator::PlayAnimation() {
  // A finished one-shot run still has its flag set, so a call is ignored until the flag is
  // cleared, as OnEnable and OnDisable do.
  if (m_isAnimationRunning || m_sprites.empty() || !IsActiveAndEnabled()) {
    return;
  }
  UpdateFrameDeltaTime();
  // Set before the coroutine starts, because Run's loop tests it.
  m_isAnimationRunning = true;
  m_routine = StartCoroutine(Run());
}

void SpriteAnimator::Show(const std::shared_ptr<engine::Sprite>& sprite) {
  if (engine::Image* image = GetComponent<engine::Image>()) {
    image->SetSprite(sprite);
  } else if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) {
    if (engine::Material* material = renderer->GetMaterial()) {
      material->SetTexture(sprite);
    }
  }
  // Raised even when the object has neither an image nor a renderer, so listeners can show the
  // sprite themselves.
  OnSetSprite.Invoke(sprite);
}

engine::Routine SpriteAnimator::Run() {
  OnAnimationStart.Invoke();
  while (m_isAnimationRunning && !m_sprites.empty()) {
    SetFrameIndex(m_frameIndex);  // the list may have shrunk since the last frame
    Show(m_sprites[static_cast<size_t>(m_frameIndex)]);
    // A one-shot run ends as soon as its last sprite is shown, without waiting out that frame: 4
    // sprites of 0.25 s end after 0.75 s.
    if (m_frameIndex + 1 >= NumFrames()) {
      if (!m_loop) {
        OnAnimationEnd.Invoke();
        co_return;  // the running flag stays set, as a finished run reports
      }
      m_frameIndex = 0;
    } else {
      ++m_frameIndex;
    }
    // The frame time is read anew for each wait, so a changed duration takes effect from the next
    // frame on.
    co_await engine::WaitForSeconds{m_frameDeltaTime};
  }
}

}  // namespace helperkit
