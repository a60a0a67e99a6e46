#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/content/Reflect.h"

namespace engine {

/// A state of an animator controller: a clip (or none) played at `speed`. With
/// `writeDefaultValues`, properties other states animate and this one does not are put back to
/// the values they had when the animator bound them.
struct AnimatorState {
  PF_RECORD(AnimatorState)

 public:
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1.0f;
  bool writeDefaultValues = true;
  std::string tag;
};

}  // namespace engine
