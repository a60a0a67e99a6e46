#pragma once

#include "engine/scene/Component.h"

namespace helperkit {

/// Marks an object for debug builds of the authoring tools only: the running game destroys it as
/// soon as it is made, so it never appears. Main thread only.
class OnlyActiveInDebug : public engine::Component {
  PF_COMPONENT(OnlyActiveInDebug, engine::Component)

 public:
  /// Kept for content; the game removes the object either way.
  bool m_notInEditor = false;

  void Awake() override;
};

}  // namespace helperkit
