#pragma once

#include "helper_kit/skins/SkinObjectBase.h"

namespace game {

/// The component on the root of every character skin template, beside the character's Player: a
/// skin template is the player character itself. In a level the instance is used as it is. In the
/// shop's preview (Create with `isInUI`) Create destroys the instance's Player (deferred, gone at
/// the end of the frame) so that the previewed ragdoll is a passive model that no gameplay code
/// takes for the character.
class CharacterSkinObject : public helperkit::SkinObjectBase {
  PF_COMPONENT(CharacterSkinObject, helperkit::SkinObjectBase)

 public:
  void Create(int materialIndex, bool isInUI) override;
  /// A character skin (category 0) whose root carries the character's Player: the level spawns the
  /// template and plays with that Player.
  std::string TemplateProblem(int category) const override;
};

}  // namespace game
