#pragma once

#include <cstdint>
#include <string>

#include "engine/content/EnumTraits.h"
#include "engine/content/Reflect.h"

namespace engine {

/// The test of an animator condition: If / IfNot for bools and triggers, Greater / Less for
/// numbers, Equals / NotEqual for ints.
enum class AnimatorConditionMode : int32_t {
  If = 1,
  IfNot = 2,
  Greater = 3,
  Less = 4,
  Equals = 6,
  NotEqual = 7
};
PF_ENUM(AnimatorConditionMode, If, IfNot, Greater, Less, Equals, NotEqual)

/// One test of a transition on a parameter.
struct AnimatorCondition {
  PF_RECORD(AnimatorCondition)

 public:
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0.0f;
};

}  // namespace engine
