#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

/// How a toggle's check mark comes and goes.
enum class ToggleTransition : int32_t { None = 0, Fade = 1 };
PF_ENUM(ToggleTransition, None, Fade)

/// A Selectable with an on/off state that a click flips. `m_graphic` (the check mark) shows
/// while on: its tint's alpha is 1 on and 0 off, faded over 0.1 real seconds with `Fade`. In a
/// ToggleGroup, turning one on turns the others off, and one that is on stays on when clicked
/// unless the group allows switching off. Main thread only.
class Toggle : public Selectable, public IPointerClickHandler {
  PF_COMPONENT(Toggle, Selectable)

 public:
  bool IsOn() const { return m_isOn; }
  /// Changes the state and calls OnValueChanged when it changed (the group's rules apply).
  void SetIsOn(bool isOn);
  /// Changes the state without calling OnValueChanged.
  void SetIsOnWithoutNotify(bool isOn);
  /// Called with the new state when it changes; subscribers pass themselves as owner.
  Signal<bool>& OnValueChanged() { return m_onValueChanged; }
  Graphic* GetGraphic() const;
  void SetGraphic(Graphic* graphic);
  ToggleGroup* GetGroup() const;
  /// Moves the toggle to `group` (null: none).
  void SetGroup(ToggleGroup* group);
  ToggleTransition GetToggleTransition() const { return m_toggleTransition; }
  void SetToggleTransition(ToggleTransition transition) { m_toggleTransition = transition; }

  void OnPointerClick(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool sendCallback);
  void PlayEffect(bool instant);

  bool m_isOn = true;
  Ref<Graphic> m_graphic;
  Ref<ToggleGroup> m_group;
  ToggleTransition m_toggleTransition = ToggleTransition::Fade;
  Signal<bool> m_onValueChanged;
};

}  // namespace engine
