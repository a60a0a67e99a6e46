#pragma once

#include "engine/content/Reflect.h"

namespace game {

/// How the HUD animates its column of broken-part icons.
struct BrokenBodyPartUIAnim {
  PF_RECORD(BrokenBodyPartUIAnim)

 public:
  BrokenBodyPartUIAnim();

  /// Vertical step of the icon column per new icon, in UI units.
  float vMove;
  /// Duration of one move, in seconds.
  float duration;
  /// Fade-in and fade-out time of an icon, in seconds.
  float fadeDuration;
  /// Icons shown at most; the oldest fades out when a new one would exceed it.
  int maxParts;
};

}  // namespace game
