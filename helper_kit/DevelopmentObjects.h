#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace helperkit {

/// Keeps development tools out of a player's game: author the tools' objects switched off and
/// list them here; at creation a development build (engine::Application::IsDebugBuild: a debug
/// configuration, or `--dev`) switches them on, any other build leaves them off. Main thread
/// only.
class DevelopmentObjects : public engine::Component {
  PF_COMPONENT(DevelopmentObjects, engine::Component)

 public:
  /// Authored: the objects only a development build shows.
  std::vector<engine::Ref<engine::GameObject>> m_objects;

  void Awake() override;
};

}  // namespace helperkit
