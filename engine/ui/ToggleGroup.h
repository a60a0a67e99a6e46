#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on (the toggles name the group in `m_group`). Unless
/// `m_allowSwitchOff`, one stays on: the first toggle is turned on at start when none is.
/// Main thread only.
class ToggleGroup : public Component {
  PF_COMPONENT(ToggleGroup, Component)

 public:
  bool GetAllowSwitchOff() const { return m_allowSwitchOff; }
  void SetAllowSwitchOff(bool allow) { m_allowSwitchOff = allow; }
  /// Turns every toggle of the group but `toggle` off (with or without their notifications).
  void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
  void RegisterToggle(Toggle& toggle);
  void UnregisterToggle(Toggle& toggle);
  bool AnyTogglesOn() const;
  /// The toggles of the group that are on, in registration order.
  std::vector<Toggle*> ActiveToggles() const;
  /// Turns every toggle off, even when the group does not allow switching off.
  void SetAllTogglesOff(bool sendCallback = true);
  /// Turns the first toggle on when none is and switching off is not allowed.
  void EnsureValidState();

  void Start() override;

 private:
  bool m_allowSwitchOff = false;
  std::vector<Ref<Toggle>> m_toggles;
};

}  // namespace engine
