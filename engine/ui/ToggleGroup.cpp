/*
 * Keeps the list of toggles that switch each other off. A toggle turning on calls NotifyToggleOn,
 * which calls Set(false) on the others; these may go off because AnyTogglesOn still finds the new
 * one on. Entries that read as null are skipped by the loops and dropped when a toggle registers
 * or unregisters.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/Toggle.h"

namespace engine {

PF_DEFINE_COMPONENT(ToggleGroup) {
  type.Field("m_allowSwitchOff", &ToggleGroup::m_allowSwitchOff);
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  std::erase_if(m_toggles, [](const Ref<Toggle>& t) { return t.Get() == nullptr; });
  // SetGroup and OnEnable may both register a toggle, so a repeat is ignored and keeps its place
  // in the order.
  if (std::find(m_toggles.begin(), m_toggles.end(), Ref<Toggle>(&toggle)) == m_toggles.end()) {
    m_toggles.emplace_back(&toggle);
  }
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase_if(m_toggles,
                [&toggle](const Ref<Toggle>& t) { return t.Get() == nullptr || t.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  // A copy: turning a toggle off may change the group.
  const std::vector<Ref<Toggle>> toggles = m_toggles;
  for (const Ref<Toggle>& ref : toggles) {
    Toggle* other = ref.Get();
    if (other == nullptr || other == &toggle) {
      continue;
    }
    other->Set(false, sendCallback);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(m_toggles.begin(), m_toggles.end(),
                     [](const Ref<Toggle>& t) { return t.Get() != nullptr && t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (const Ref<Toggle>& t : m_toggles) {
    if (t.Get() != nullptr && t->IsOn()) {
      out.push_back(t.Get());
    }
  }
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool allow = m_allowSwitchOff;
  // With switching off barred, Set would put the last toggle back on. The permission is lifted for
  // the loop and restored after it.
  m_allowSwitchOff = true;
  const std::vector<Ref<Toggle>> toggles = m_toggles;
  for (const Ref<Toggle>& ref : toggles) {
    if (Toggle* t = ref.Get()) {
      t->Set(false, sendCallback);
    }
  }
  m_allowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
  if (m_allowSwitchOff || AnyTogglesOn()) {
    return;
  }
  // Registration order picks the toggle; with none registered, the group stays without one on.
  for (const Ref<Toggle>& ref : m_toggles) {
    if (Toggle* t = ref.Get()) {
      t->SetIsOn(true);
      NotifyToggleOn(*t);
      return;
    }
  }
}

void ToggleGroup::Start() {
  EnsureValidState();
}

}  // namespace engine
