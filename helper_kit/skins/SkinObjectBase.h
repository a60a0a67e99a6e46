#pragma once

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
};

}  // namespace helperkit
