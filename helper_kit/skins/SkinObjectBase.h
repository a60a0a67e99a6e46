#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace helperkit {

/// Base of the component on the root of every skin template. Whoever instantiates a skin template
/// for display calls Create on the new instance once, right after instantiating it.
class SkinObjectBase : public engine::Component {
  PF_COMPONENT(SkinObjectBase, engine::Component)

 public:
  /// Prepares the new instance: `materialIndex` picks a material variant (from 1) where the skin
  /// has several; `isInUI` is true for a user-interface preview, false for use in the world.
  virtual void Create(int materialIndex, bool isInUI) = 0;
  /// What keeps this component's template from working as a skin of `category` where the game
  /// uses it, or "" (checked when the skin table loads). The component is the template's
  /// prototype root: look, change nothing.
  virtual std::string TemplateProblem(int /*category*/) const { return std::string(); }
};

}  // namespace helperkit
