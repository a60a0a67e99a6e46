#pragma once

#include "helper_kit/skins/SkinObjectBase.h"

namespace game {

/// The component on the root of every character skin template, beside the character's Player.
/// In the shop's preview (Create with `isInUI`) the Player is removed, so the previewed ragdoll is a
/// passive model; in a level the template is used as it is.
class CharacterSkinObject : public helperkit::SkinObjectBase {
  PF_COMPONENT(CharacterSkinObject, helperkit::SkinObjectBase)

 public:
  void Create(int materialIndex, bool isInUI) override;
};

}  // namespace game
