#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// Whether a physics query reports trigger colliders: UseGlobal follows
/// Physics::GetQueriesHitTriggers() (true by default), Ignore skips them, Collide reports them.
enum class QueryTriggerInteraction : int32_t { UseGlobal = 0, Ignore = 1, Collide = 2 };
PF_ENUM(QueryTriggerInteraction, UseGlobal, Ignore, Collide)

}  // namespace engine
