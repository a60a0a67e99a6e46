#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// The freedom of one axis of a configurable joint: none, within its limit, or free.
enum class JointMotion : int32_t { Locked = 0, Limited = 1, Free = 2 };
PF_ENUM(JointMotion, Locked, Limited, Free)

}  // namespace engine
