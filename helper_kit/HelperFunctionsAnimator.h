#pragma once

#include <string_view>

namespace engine {
class Animator;
}  // namespace engine

namespace helperkit {

/// Questions about animators (HelperFunctionsAnimator.cpp). Main thread only.
class HelperFunctionsAnimator {
 public:
  HelperFunctionsAnimator() = delete;

  /// Whether the animator's layer `layer` is busy: false when it rests in the state called
  /// `idleStateName` outside any transition, or plays an empty state (no name hash, no path
  /// hash and zero length: no controller); true otherwise.
  static bool IsAnimatorPlaying(const engine::Animator& animator, std::string_view idleStateName, int layer);
  /// Whether the current state of layer `layer` has reached the end of its clip: normalised
  /// time at least 0.999, outside any transition.
  static bool IsAnimatorAtClipEnd(const engine::Animator& animator, int layer);
};

}  // namespace helperkit
