#pragma once

#include <memory>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/render/Sprite.h"

namespace game {

/// A sprite under a name key (a body-part material name, in lower case).
struct NamedSprite {
  PF_RECORD(NamedSprite)

 public:
  /// The key, in lower case.
  std::string name;
  /// The icon; null when the entry has none.
  std::shared_ptr<engine::Sprite> sprite;
};

}  // namespace game
