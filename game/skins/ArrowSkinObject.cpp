#include "game/skins/ArrowSkinObject.h"

#include "engine/content/TypeBuilder.h"
#include "game/GameConstants.h"

namespace game {

PF_DEFINE_COMPONENT(ArrowSkinObject) {}

void ArrowSkinObject::Create(int /*materialIndex*/, bool /*isInUI*/) {}

std::string ArrowSkinObject::TemplateProblem(int category) const {
  if (category != GameConstants::skinCategoryArrow) {
    return "an ArrowSkinObject makes an arrow skin (category " +
           std::to_string(GameConstants::skinCategoryArrow) + "), not one of category " +
           std::to_string(category);
  }
  return std::string();
}

}  // namespace game
