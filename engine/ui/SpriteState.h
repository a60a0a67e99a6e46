#pragma once

#include <memory>

#include "engine/content/Reflect.h"
#include "engine/render/Sprite.h"

namespace engine {

/// The sprites a Selectable's target image shows in each state (null: its own sprite).
struct SpriteState {
  PF_RECORD(SpriteState)

 public:
  std::shared_ptr<Sprite> highlightedSprite;
  std::shared_ptr<Sprite> pressedSprite;
  std::shared_ptr<Sprite> selectedSprite;
  std::shared_ptr<Sprite> disabledSprite;
};

}  // namespace engine
