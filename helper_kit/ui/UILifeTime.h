#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace helperkit {

/// When the UI manager destroys an element by itself.
enum class UILifeTime : int32_t {
  /// The element stays across scene changes.
  Permanent = 0,
  /// The element is destroyed when the active scene changes.
  CurrentScene = 1,
};
PF_ENUM(UILifeTime, Permanent, CurrentScene)

}  // namespace helperkit
