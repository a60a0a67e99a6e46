#pragma once

#include "engine/scene/Component.h"

namespace helperkit {

/// Hides its object's own look when it starts (mesh renderer, UI image, UI text, whichever are
/// there), keeping it in the scene: an invisible trigger or helper authored with a visible body.
/// Main thread only.
class DisableMeshRenderer : public engine::Component {
  PF_COMPONENT(DisableMeshRenderer, engine::Component)

 public:
  void Start() override;
};

}  // namespace helperkit
