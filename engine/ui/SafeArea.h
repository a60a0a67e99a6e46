#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Fits its RectTransform to the screen's safe area (the part free of notches and system bars)
/// each frame before drawing: its anchors become the safe area's fractions of the screen and its
/// offsets zero. Place it on a full-screen panel under a screen-space canvas.
class SafeArea : public Component {
  PF_COMPONENT(SafeArea, Component)

 public:
  /// Applies the current safe area now.
  void Apply();
  void LateUpdate() override { Apply(); }
  void Awake() override { Apply(); }
};

}  // namespace engine
