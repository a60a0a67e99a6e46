#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace helperkit {

/// Keeps a UI rectangle over a world-space object as the main camera sees it (a label over a
/// character), offset by `m_offsetToTarget`. Runs after all frame updates. Main thread only.
class UISpaceConverter : public engine::Component {
  PF_COMPONENT(UISpaceConverter, engine::Component)

 public:
  /// Authored: the world object to follow.
  engine::Ref<engine::Transform> m_target;
  /// Authored: offset on the canvas.
  engine::Vector2 m_offsetToTarget;
  /// Authored (required): the canvas the rectangle is on.
  engine::Ref<engine::Canvas> m_canvas;

  void Start() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::RectTransform> m_rectTransform;
};

}  // namespace helperkit
