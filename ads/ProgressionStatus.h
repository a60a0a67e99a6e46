#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace ads {

/// What happened to a level, for progression tracking.
enum class ProgressionStatus : int32_t { Start = 0, Complete = 1, Fail = 2 };
PF_ENUM(ProgressionStatus, Start, Complete, Fail)

}  // namespace ads
