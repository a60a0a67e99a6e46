#pragma once

#include <cstdint>
#include <string>

#include "engine/content/EnumTraits.h"
#include "engine/content/Reflect.h"

namespace engine {

/// The kind of an animator parameter. A trigger is a bool that the transition using it clears.
enum class AnimatorControllerParameterType : int32_t { Float = 1, Int = 3, Bool = 4, Trigger = 9 };
PF_ENUM(AnimatorControllerParameterType, Float, Int, Bool, Trigger)

/// A named value transitions test, with its value at start.
struct AnimatorControllerParameter {
  PF_RECORD(AnimatorControllerParameter)

 public:
  std::string name;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0.0f;
  int defaultInt = 0;
  bool defaultBool = false;
};

}  // namespace engine
