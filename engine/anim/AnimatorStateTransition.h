#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorCondition.h"
#include "engine/content/Reflect.h"

namespace engine {

/// A way from one state (`from`, or "Any" for every state) to `to`. It is taken when all its
/// conditions hold and, with `hasExitTime`, once the state's normalised time reaches `exitTime`
/// (for a looping state below 1, each time a loop passes it). The animator then blends into
/// `to` over `duration` seconds, `to` starting at normalised time `offset`. A transition from
/// "Any" into the current state is taken only with `canTransitionToSelf` (it restarts the state).
struct AnimatorStateTransition {
  PF_RECORD(AnimatorStateTransition)

 public:
  static constexpr const char* kAnyState = "Any";

  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  float duration = 0.0f;
  float offset = 0.0f;
  bool canTransitionToSelf = true;
};

}  // namespace engine
