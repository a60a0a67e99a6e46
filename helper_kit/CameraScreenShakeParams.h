#pragma once

#include "engine/content/Reflect.h"

namespace helperkit {

/// One screen shake as authored: how long, how strong and how it moves.
struct CameraScreenShakeParams {
  PF_RECORD(CameraScreenShakeParams)

 public:
  /// Seconds the shake lasts; 0 or less is no shake.
  float duration = 0.1f;
  /// Largest offset of the first draw, in metres; later draws shrink as 1/n.
  float amount = 0.25f;
  /// Seconds between two new offsets.
  float shakeDeltaTime = 0.1f;
  /// How fast the camera moves by the offset while shaking (fraction per second, at most 1 a step).
  float lerpSpeedDuringShake = 30.0f;
  /// How fast the camera returns to its place after the shake (fraction per second).
  float lerpSpeedBack = 30.0f;
};

}  // namespace helperkit
