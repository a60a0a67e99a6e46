/*
 * Keeps an on/off state, fades a graphic to match it and tells subscribers about changes. Clicks
 * and both setters go through Set, where an active group can refuse a switch to off. Group
 * membership follows enabling: OnEnable registers and OnDisable unregisters, so a disabled toggle
 * neither counts in its group nor is turned off by it.
 */
#include "engine/ui/Toggle.h"

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

namespace {
constexpr float kToggleFadeSeconds = 0.1f;
}

PF_DEFINE_COMPONENT(Toggle) {
  type.Field("m_isOn", &Toggle::m_isOn);
  type.Field("m_graphic", &Toggle::m_graphic);
  type.Field("m_group", &Toggle::m_group);
  type.Field("m_toggleTransition", &Toggle::m_toggleTransition);
}

Graphic* Toggle::GetGraphic() const {
  return m_graphic.Get();
}

void Toggle::SetGraphic(Graphic* graphic) {
  m_graphic = graphic;
  PlayEffect(true);
}

ToggleGroup* Toggle::GetGroup() const {
  return m_group.Get();
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = m_group.Get(); old != nullptr && old != group) {
    old->UnregisterToggle(*this);
  }
  m_group = group;
  // A disabled toggle only stores the group here; OnEnable registers it later.
  if (group != nullptr && IsActiveAndEnabled()) {
    group->RegisterToggle(*this);
    if (m_isOn && group->IsActiveAndEnabled()) {
      group->NotifyToggleOn(*this);
    }
  }
}

void Toggle::SetIsOn(bool isOn) {
  Set(isOn, true);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
  Set(isOn, false);
}

void Toggle::Set(bool value, bool sendCallback) {
  if (m_isOn == value) {
    return;
  }
  // Stored before the group is asked, so that AnyTogglesOn already sees the new state: if this was
  // the only toggle on, the group now reports none.
  m_isOn = value;
  ToggleGroup* group = m_group.Get();
  if (group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled()) {
    // The last toggle on in a group that must keep one stays on.
    if (m_isOn || (!group->AnyTogglesOn() && !group->GetAllowSwitchOff())) {
      m_isOn = true;
      group->NotifyToggleOn(*this, sendCallback);
    }
  }
  PlayEffect(m_toggleTransition == ToggleTransition::None);
  // When the group has put the state back to on, m_isOn differs from value and subscribers hear
  // nothing.
  if (sendCallback && m_isOn == value) {
    m_onValueChanged.Invoke(m_isOn);
  }
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* graphic = m_graphic.Get()) {
    graphic->CrossFadeAlpha(m_isOn ? 1.0f : 0.0f, instant ? 0.0f : kToggleFadeSeconds, true);
  }
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) {
    return;
  }
  SetIsOn(!m_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = m_group.Get()) {
    group->RegisterToggle(*this);
    if (m_isOn && group->IsActiveAndEnabled()) {
      group->NotifyToggleOn(*this);
    }
  }
  // Instant, so that the graphic matches the state at once instead of fading in on enable.
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = m_group.Get()) {
    group->UnregisterToggle(*this);
  }
  Selectable::OnDisable();
}

}  // namespace engine
