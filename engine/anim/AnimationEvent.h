#pragma once

#include <string>

#include "engine/content/Reflect.h"

namespace engine {

/// A moment of an animation clip at which the animator's object is told something: `time` in
/// clip seconds, a name and one parameter of each kind for the receivers to read.
struct AnimationEvent {
  PF_RECORD(AnimationEvent)

 public:
  float time = 0.0f;
  std::string functionName;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
};

}  // namespace engine
