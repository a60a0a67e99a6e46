#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace game {

/// Reports each click of the button on its object as the analytics event `m_eventName` (no
/// parameters), through the analytics manager. Main thread only.
class ButtonClickTracker : public engine::Component {
  PF_COMPONENT(ButtonClickTracker, engine::Component)

 public:
  /// Authored: the event's name.
  std::string m_eventName = "click_unknown";

  void Start() override;

 private:
  engine::Ref<engine::Button> m_button;
};

}  // namespace game
