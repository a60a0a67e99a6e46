#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// When a mover takes its step: each frame on game time, each physics step on the step length,
/// or after every frame update on game time.
enum class UpdateMode : int32_t { EachFrame = 0, EachPhysicsStep = 1, AfterFrame = 2 };
PF_ENUM(UpdateMode, EachFrame, EachPhysicsStep, AfterFrame)

}  // namespace helperkit
