#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace game {

/// The haptics package's feedback type, kept as a 32-bit number in the tuning record and
/// spelled by member name in content. `None` plays nothing.
enum class HapticKind : int32_t {
  Selection = 0,
  Success = 1,
  Warning = 2,
  Failure = 3,
  LightImpact = 4,
  MediumImpact = 5,
  HeavyImpact = 6,
  RigidImpact = 7,
  SoftImpact = 8,
  None = 9,
};
PF_ENUM(HapticKind, Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact,
        SoftImpact, None)

}  // namespace game
