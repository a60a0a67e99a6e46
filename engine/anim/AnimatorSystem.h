#pragma once

#include "engine/scene/EngineSystem.h"

namespace engine {

/// Advances every enabled Animator once per frame after the Update hooks (see Animator), in the
/// order they were enabled. Every engine has one, after the tween system.
class AnimatorSystem final : public EngineSystem {
 public:
  void OnAfterUpdate() override;
};

}  // namespace engine
