#pragma once

#include "helper_kit/skins/SkinObjectBase.h"

namespace game {

/// The component on the root of every character skin template, beside the character's Player. In a
/// level the template is used as it is. In the shop's preview (Create with `isInUI`) the character's
/// Player is to be removed so that the previewed ragdoll is a passive model; the Player component comes
/// with the ragdoll, and until it exists Create has nothing to remove and does nothing.
class CharacterSkinObject : public helperkit::SkinObjectBase {
  PF_COMPONENT(CharacterSkinObject, helperkit::SkinObjectBase)

 public:
  void Create(int materialIndex, bool isInUI) override;
};

}  // namespace game
