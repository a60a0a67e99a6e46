#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/ui/UIDebugToggleBase.h"

namespace game {

/// The game's hidden multi-tap switch: it shows and hides the object it names (the cheat panel's
/// button in the game scene). Main thread only.
class UIDebugToggle : public helperkit::UIDebugToggleBase {
  PF_COMPONENT(UIDebugToggle, helperkit::UIDebugToggleBase)

 public:
  /// Authored: the object the taps show and hide.
  engine::Ref<engine::GameObject> m_target;

 protected:
  engine::GameObject* FindObjToEnable() override { return m_target.Get(); }
};

}  // namespace game
