#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// How SpawnRegion picks the next template.
enum class SpawnOrderType : int32_t { Random = 0, InOrder = 1 };
PF_ENUM(SpawnOrderType, Random, InOrder)

}  // namespace helperkit
