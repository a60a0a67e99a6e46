#pragma once

#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "helper_kit/ui/ScaleTweenData.h"

namespace helperkit {

/// Stateless helpers over the tweening library for UI fades and scale pulses. Tweens run on real
/// time. Main thread only.
class UITweenFunctions {
 public:
  UITweenFunctions() = delete;

  /// Sets the scale to the first entry's at once (waiting its duration when positive), then
  /// scales uniformly to each further entry over its duration. Returns the sequence (the caller
  /// plays it); a dead one when `scales` is empty.
  static engine::Sequence AnimateScale(engine::RectTransform& trans,
                                       const std::vector<ScaleTweenData>& scales);
  /// Fades each graphic's alpha to `endAlpha` over `duration` seconds.
  static void AnimateFade(const std::vector<engine::Graphic*>& graphics, float endAlpha, float duration);
  /// Sets each graphic's alpha, keeping its red, green and blue.
  static void SetAlpha(const std::vector<engine::Graphic*>& graphics, float alpha);
  /// SetAlpha on every active graphic at or below `obj`.
  static void SetAlphaObj(engine::GameObject& obj, float alpha);
  /// Activates `obj`, sets its graphics to `startAlpha` and fades them to `endAlpha`.
  static void AnimateFadeObj(engine::GameObject& obj, float startAlpha, float endAlpha, float duration);
};

}  // namespace helperkit
