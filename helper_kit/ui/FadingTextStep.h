#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/content/Reflect.h"
#include "engine/math/Vector3.h"

namespace helperkit {

/// One step of a fading text: where it moves (from its start position) and the alpha it reaches,
/// in straight lines or along curves over the step's progress.
struct FadingTextStep {
  PF_RECORD(FadingTextStep)

 public:
  /// Length of the step, game seconds.
  float duration = 0.0f;
  /// Position at the end, as an offset from the text's start position.
  engine::Vector3 endPosition;
  /// Alpha at the end (without curves).
  float endAlpha = 1.0f;
  /// Follow the curves below instead of straight lines.
  bool useCurves = false;
  /// Alpha over the step's progress (with curves).
  engine::AnimationCurve m_alphaCurve;
  /// Blend of each axis from the step's start to its end over the progress (with curves).
  engine::AnimationCurve interpolationCurveX;
  engine::AnimationCurve interpolationCurveY;
  engine::AnimationCurve interpolationCurveZ;
};

}  // namespace helperkit
