/*
 * Runs the consent window, collecting advertising and analytics consent and writing both to the
 * consent store. Awake wires the buttons and shows the welcome page, then Enable supplies the
 * store, loads the toggles from it and either closes the window at once or moves to the requested
 * page. Button handlers save through SetConsents or WriteConsents and close through the UI
 * manager, while StartClose records that the window was seen. With m_singleState there are no
 * toggles or page switches, and the button pressed decides both consents.
 */
#include "helper_kit/ui/UIPrivacyPolicy.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/BaseSoundNames.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/ui/IPrivacyPolicySaveData.h"
#include "helper_kit/ui/UIHyperLinkButton.h"
#include "helper_kit/ui/UIManager.h"

namespace helperkit {

// Runtime state such as m_state, m_saveData and m_linkButtons is left out of the registered
// fields; Awake and Enable set it.
PF_DEFINE_COMPONENT(UIPrivacyPolicy) {
  type.Field("m_linkButtonPrefab", &UIPrivacyPolicy::m_linkButtonPrefab);
  type.Field("m_privacyPolicyLinks", &UIPrivacyPolicy::m_privacyPolicyLinks);
  type.Field("m_singleState", &UIPrivacyPolicy::m_singleState);
  type.Field("m_closingAccepts", &UIPrivacyPolicy::m_closingAccepts);
  type.Field("m_stateObjs", &UIPrivacyPolicy::m_stateObjs);
  type.Field("m_toggleAcceptAnalytics", &UIPrivacyPolicy::m_toggleAcceptAnalytics);
  type.Field("m_toggleAcceptAdvertising", &UIPrivacyPolicy::m_toggleAcceptAdvertising);
  type.Field("m_buttonsAccept", &UIPrivacyPolicy::m_buttonsAccept);
  type.Field("m_buttonsAcceptAll", &UIPrivacyPolicy::m_buttonsAcceptAll);
  type.Field("m_buttonsClose", &UIPrivacyPolicy::m_buttonsClose);
  type.Field("m_buttonsHowWeUseYourData", &UIPrivacyPolicy::m_buttonsHowWeUseYourData);
  type.Field("m_buttonsManageDataSettings", &UIPrivacyPolicy::m_buttonsManageDataSettings);
  type.Field("m_linksParent", &UIPrivacyPolicy::m_linksParent);
}

namespace {

// Adds `action` to each live button, with the window as the subscription's owner; empty entries in
// the list are skipped.
void PrivacyPolicyWire(const std::vector<engine::Ref<engine::Button>>& buttons, UIPrivacyPolicy* window,
                       void (UIPrivacyPolicy::*action)()) {
  for (const engine::Ref<engine::Button>& ref : buttons) {
    if (engine::Button* button = ref.Get()) {
      button->OnClick().Add(window, [window, action] { (window->*action)(); });
    }
  }
}

}  // namespace

// Passes forceShow as true, so Enable's early close for a user who has already consented does not
// apply. Returns null while no manager is registered.
UIPrivacyPolicy* UIPrivacyPolicy::OpenDataSettings() {
  UIManager* manager = UIManager::InstanceBase();
  return manager != nullptr ? manager->ShowPrivacyPolicy(true, PrivacyPolicyState::DataSettingsManager)
                            : nullptr;
}

void UIPrivacyPolicy::Awake() {
  UIWindow::Awake();
  if (!m_singleState) {
    for (engine::Toggle* toggle : {m_toggleAcceptAnalytics.Get(), m_toggleAcceptAdvertising.Get()}) {
      if (toggle == nullptr) {
        continue;
      }
      // Set without notifying, so preparing the window does not play the toggle sound. Enable
      // replaces this value when there is a store.
      toggle->SetIsOnWithoutNotify(true);
      toggle->OnValueChanged().Add(this, [](bool) {
        if (BaseAudioManager2D* audio = BaseAudioManager2D::InstanceBase()) {
          audio->PlaySound(BaseSoundNames::toggle);
        }
      });
    }
    PrivacyPolicyWire(m_buttonsAccept, this, &UIPrivacyPolicy::OnClickedAccept);
    PrivacyPolicyWire(m_buttonsHowWeUseYourData, this, &UIPrivacyPolicy::OnClickedHowWeUseYourData);
    PrivacyPolicyWire(m_buttonsManageDataSettings, this, &UIPrivacyPolicy::OnClickedManageDataSettings);
    KitAssert::Check(m_linksParent.Get() != nullptr, "consent window links parent");
    engine::Transform* parent = m_linksParent.Get();
    for (const PrivacyPolicyLink& link : m_privacyPolicyLinks) {
      // Every link needs the same template and parent, so the first failure ends the loop instead
      // of logging once per link.
      if (parent == nullptr || m_linkButtonPrefab == nullptr) {
        engine::Log::Error("consent window link without a link button template or links parent");
        break;
      }
      engine::GameObject* made = engine::Instantiate(*m_linkButtonPrefab, parent);
      auto* button = made != nullptr ? made->GetComponent<UIHyperLinkButton>() : nullptr;
      if (button == nullptr) {
        engine::Log::Error("consent window link button template without a UIHyperLinkButton");
        break;
      }
      button->m_URL = link.url;
      button->SetLabel(link.text.empty() ? link.url : link.text);
      m_linkButtons.emplace_back(button);
    }
  }
  PrivacyPolicyWire(m_buttonsAcceptAll, this, &UIPrivacyPolicy::OnClickedAcceptAll);
  PrivacyPolicyWire(m_buttonsClose, this, &UIPrivacyPolicy::OnClickedClose);
  // Hides all pages whatever their authored state, because ChangeState only hides the page it
  // leaves.
  for (const engine::Ref<engine::GameObject>& page : m_stateObjs) {
    if (engine::GameObject* object = page.Get()) {
      object->SetActive(false);
    }
  }
  // Starting from Invalid gets the Welcome change past ChangeState's same-state check, with no old
  // page to hide.
  m_state = PrivacyPolicyState::Invalid;
  ChangeState(PrivacyPolicyState::Welcome);
}

// The toggles must be loaded before the early-close test, since HasAllConsents reads them and not
// the store. For example, with forceShow false and the window already seen, stored consents of
// true and true close it, but true and false show `state`. Without a store the window is shown.
void UIPrivacyPolicy::Enable(IPrivacyPolicySaveData* saveData, bool forceShow, PrivacyPolicyState state) {
  m_saveData = saveData;
  if (!m_singleState && m_saveData != nullptr) {
    if (engine::Toggle* toggle = m_toggleAcceptAdvertising.Get()) {
      toggle->SetIsOnWithoutNotify(m_saveData->HasUserConsentAdvertising());
    }
    if (engine::Toggle* toggle = m_toggleAcceptAnalytics.Get()) {
      toggle->SetIsOnWithoutNotify(m_saveData->HasUserConsentAnalytics());
    }
  }
  if (!forceShow && HasAllConsents() && m_saveData != nullptr && m_saveData->HasSeenPrivacyPolicy()) {
    DeactivateSelf();
    return;
  }
  ChangeState(state);
}

// In single-state mode only m_state changes and no page is touched.
void UIPrivacyPolicy::ChangeState(PrivacyPolicyState newState) {
  if (newState == m_state) {
    return;
  }
  const PrivacyPolicyState old = m_state;
  m_state = newState;
  if (m_singleState) {
    return;
  }
  if (old != PrivacyPolicyState::Invalid) {
    SetPageShown(old, false);
  }
  SetPageShown(newState, true);
}

// The state's numeric value is the position in m_stateObjs. A state beyond the list is ignored:
// with three pages, value 3 shows nothing.
void UIPrivacyPolicy::SetPageShown(PrivacyPolicyState state, bool shown) {
  const int index = static_cast<int>(state);
  if (index < 0 || index >= static_cast<int>(m_stateObjs.size())) {
    return;
  }
  if (engine::GameObject* page = m_stateObjs[static_cast<size_t>(index)].Get()) {
    page->SetActive(shown);
  }
}

// A missing toggle counts as off, so consent is not assumed and HasAllConsents fails outside
// single-state mode.
bool UIPrivacyPolicy::ToggleOn(const engine::Ref<engine::Toggle>& toggle) {
  const engine::Toggle* live = toggle.Get();
  return live != nullptr && live->IsOn();
}

bool UIPrivacyPolicy::HasAllConsents() const {
  return m_singleState || (ToggleOn(m_toggleAcceptAdvertising) && ToggleOn(m_toggleAcceptAnalytics));
}

void UIPrivacyPolicy::SetConsents() {
  if (m_singleState) {
    WriteConsents(true, true);
    return;
  }
  WriteConsents(ToggleOn(m_toggleAcceptAdvertising), ToggleOn(m_toggleAcceptAnalytics));
}

// Both parameters are bool, so the compiler won't catch swapped arguments: advertising comes
// first. One Save follows both setters.
void UIPrivacyPolicy::WriteConsents(bool advertising, bool analytics) {
  if (m_saveData == nullptr) {
    engine::Log::Warning("consent window without a consent store");
    return;
  }
  m_saveData->SetHasUserConsentAdvertising(advertising);
  m_saveData->SetHasUserConsentAnalytics(analytics);
  m_saveData->Save();
}

void UIPrivacyPolicy::OnClickedHowWeUseYourData() {
  ChangeState(PrivacyPolicyState::HowWeUseYourData);
}

void UIPrivacyPolicy::OnClickedManageDataSettings() {
  ChangeState(PrivacyPolicyState::DataSettingsManager);
}

// The choice is saved even when it is incomplete. With advertising on and analytics off, true and
// false are stored and the warning page opens instead of the window closing.
void UIPrivacyPolicy::OnClickedAccept() {
  SetConsents();
  if (HasAllConsents()) {
    DeactivateSelf();
  } else {
    ChangeState(PrivacyPolicyState::DataSettingsWarning);
  }
}

void UIPrivacyPolicy::OnClickedAcceptAll() {
  if (!m_singleState) {
    for (engine::Toggle* toggle : {m_toggleAcceptAdvertising.Get(), m_toggleAcceptAnalytics.Get()}) {
      if (toggle != nullptr) {
        // Sets the toggles before SetConsents reads them; unlike SetIsOnWithoutNotify, this lets
        // the change listeners run.
        toggle->SetIsOn(true);
      }
    }
  }
  SetConsents();
  DeactivateSelf();
}

void UIPrivacyPolicy::OnClickedClose() {
  if (m_singleState) {
    // Dismissing is not consenting, unless the window says so.
    WriteConsents(m_closingAccepts, m_closingAccepts);
  } else {
    SetConsents();
  }
  DeactivateSelf();
}

// Goes through the manager, which keeps the window for reuse; without a manager it stays open.
void UIPrivacyPolicy::DeactivateSelf() {
  if (UIManager* manager = UIManager::InstanceBase()) {
    manager->DeactivateUIElement(this);
  }
}

// Marks the window as seen for any `finalAction`, whatever was consented to; Enable later needs
// this flag as well as both consents to skip showing it.
void UIPrivacyPolicy::StartClose(FinalAction finalAction) {
  UIWindow::StartClose(finalAction);
  if (m_saveData != nullptr) {
    m_saveData->SetHasSeenPrivacyPolicy(true);
    m_saveData->Save();
  }
}

}  // namespace helperkit
