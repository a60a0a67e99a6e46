#pragma once

#include "helper_kit/skins/SkinObjectBase.h"

namespace game {

/// The component on the root of every arrow skin template (the aiming arrow's looks). Create does
/// nothing: an arrow looks the same in a level and in the shop's preview.
class ArrowSkinObject : public helperkit::SkinObjectBase {
  PF_COMPONENT(ArrowSkinObject, helperkit::SkinObjectBase)

 public:
  void Create(int materialIndex, bool isInUI) override;
  /// An arrow skin (category 1): the level shows it as the aiming arrow.
  std::string TemplateProblem(int category) const override;
};

}  // namespace game
