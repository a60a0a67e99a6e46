#pragma once

#include <cstdint>

#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "helper_kit/ui/SwipeEventData.h"

namespace helperkit {

/// Reports quick strokes of the primary pointer: a stroke whose dominant axis covers more than
/// `m_swipeThreshold` of the main camera's view, done within `m_timeThreshold` seconds (0: any
/// time), raises OnSwipeEvent with its direction. Checked at release, or continuously while held
/// with `m_triggerOnHold` (each recognised swipe then starts the next stroke where it ended).
/// Stroke times come from the wall clock. Main thread only.
class SwipeDetector : public engine::Component {
  PF_COMPONENT(SwipeDetector, engine::Component)

 public:
  /// Raised for each recognised swipe. Subscribers pass themselves as owner.
  engine::Signal<const SwipeEventData&>& OnSwipeEvent() { return m_onSwipeEvent; }
  /// Whether the stroke from the last press to the last check is a swipe (and if so announces it).
  bool CheckSwipe();

  /// Authored: smallest stroke along the dominant axis, fraction of the view.
  float m_swipeThreshold = 0.01f;
  /// Authored: longest stroke, seconds; 0 for no limit.
  float m_timeThreshold = 1.0f;
  /// Authored: check while held instead of at release.
  bool m_triggerOnHold = false;

  void Update() override;

 private:
  engine::Signal<const SwipeEventData&> m_onSwipeEvent;
  engine::Vector2 m_fingerDown;
  engine::Vector2 m_fingerUp;
  int64_t m_fingerDownTime = 0;
  int64_t m_fingerUpTime = 0;
};

}  // namespace helperkit
