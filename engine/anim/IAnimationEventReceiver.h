#pragma once

namespace engine {

struct AnimationEvent;

/// Receives the events of the clips an Animator on the same object plays. A component takes part
/// by also deriving from this interface; it hears every event (enabled or not) and picks by
/// `functionName`.
class IAnimationEventReceiver {
 public:
  virtual ~IAnimationEventReceiver() = default;
  virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

}  // namespace engine
