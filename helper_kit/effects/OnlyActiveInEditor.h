#pragma once

#include "engine/scene/Component.h"

namespace helperkit {

/// Marks an object for the authoring tools only: the running game destroys it as soon as it is
/// made, so it never appears. Main thread only.
class OnlyActiveInEditor : public engine::Component {
  PF_COMPONENT(OnlyActiveInEditor, engine::Component)

 public:
  void Awake() override;
};

}  // namespace helperkit
