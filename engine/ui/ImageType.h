#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// How an Image lays out its sprite.
enum class ImageType : int32_t {
  Simple = 0,
  Sliced = 1,
  Tiled = 2,
  /// Only part of the sprite is shown, by the fill amount, method and origin.
  Filled = 3,
};
PF_ENUM(ImageType, Simple, Sliced, Tiled, Filled)

}  // namespace engine
