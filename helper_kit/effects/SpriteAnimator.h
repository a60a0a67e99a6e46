#pragma once

#include <memory>
#include <vector>

#include "engine/core/Signal.h"
#include "engine/scene/Component.h"

namespace engine {
class Sprite;
}

namespace helperkit {

/// Shows `m_sprites` one after another over `m_animationDuration` seconds of game time, each for
/// the same share, on the UI image of its object or else as the texture of its renderer's
/// material. Looping it starts over after the last; otherwise it raises OnAnimationEnd after
/// showing the last and stops there. With no sprites it shows nothing and never runs.
/// Main thread only.
class SpriteAnimator : public engine::Component {
  PF_COMPONENT(SpriteAnimator, engine::Component)

 public:
  std::vector<std::shared_ptr<engine::Sprite>> m_sprites;
  /// Seconds for the whole run of sprites.
  float m_animationDuration = 1.0f;
  bool m_autoPlay = true;
  bool m_loop = true;

  engine::Signal<> OnAnimationStart;
  engine::Signal<> OnAnimationEnd;
  engine::Signal<const std::shared_ptr<engine::Sprite>&> OnSetSprite;

  /// Starts the run unless it runs already.
  void PlayAnimation();
  /// Ends the run at its next frame.
  void StopAnimation() { m_isAnimationRunning = false; }

  float AnimationDuration() const { return m_animationDuration; }
  /// Sets the duration and each sprite's share of it.
  void SetAnimationDuration(float seconds);
  int FrameIndex() const { return m_frameIndex; }
  /// Takes `index` modulo the number of sprites (0 without sprites).
  void SetFrameIndex(int index);
  bool HasAnimationEnded() const { return m_frameIndex >= NumFrames() - 1; }
  int NumFrames() const { return static_cast<int>(m_sprites.size()); }
  const std::vector<std::shared_ptr<engine::Sprite>>& Sprites() const { return m_sprites; }
  bool IsLoop() const { return m_loop; }
  bool IsAutoPlaying() const { return m_autoPlay; }
  bool IsAnimationRunning() const { return m_isAnimationRunning; }
  /// Seconds each sprite shows: the duration over the number of sprites, 0 without sprites.
  float FrameDeltaTime() const { return m_frameDeltaTime; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Run();
  void Show(const std::shared_ptr<engine::Sprite>& sprite);
  void UpdateFrameDeltaTime();

  float m_frameDeltaTime = 0.0f;
  int m_frameIndex = 0;
  bool m_isAnimationRunning = false;
  engine::RoutineHandle m_routine;
};

}  // namespace helperkit
