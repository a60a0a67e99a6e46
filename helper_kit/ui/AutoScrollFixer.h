#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "helper_kit/Timer.h"

namespace engine {
class ScrollRect;
}

namespace helperkit {

/// Pins a scroll rectangle at a stored position for a moment: after StartFix, for `m_duration`
/// seconds of unscaled time (the frame the time runs out included), the rectangle's horizontal
/// and/or vertical normalised position is set back to `m_horizontalNormalizedPosition` /
/// `m_verticalNormalizedPosition` every frame, which undoes the jump a layout change or a new
/// element gives it. Main thread only.
class AutoScrollFixer : public engine::Component {
  PF_COMPONENT(AutoScrollFixer, engine::Component)

 public:
  bool m_fixHorizontal = true;
  bool m_fixVertical = false;
  float m_horizontalNormalizedPosition = 0.0f;
  float m_verticalNormalizedPosition = 0.0f;
  /// Seconds it holds the position.
  float m_duration = 0.1f;

  void StartFix() { m_timer.Start(m_duration, false); }
  bool IsFixing() const { return m_timer.State() != TimerState::Disabled; }

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::ScrollRect> m_scrollRect;
  Timer m_timer;
};

}  // namespace helperkit
