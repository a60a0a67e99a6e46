/*
 * Decides at opening whether the consent window is needed at all, and marks the policy as seen in
 * the store when it closes.
 */
#include "helper_kit/ui/UIPrivacyPolicy.h"

#include "engine/content/TypeBuilder.h"
#include "helper_kit/ui/IPrivacyPolicySaveData.h"
#include "helper_kit/ui/UIManager.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIPrivacyPolicy) {
  type.Field("m_singleState", &UIPrivacyPolicy::m_singleState);
}

void UIPrivacyPolicy::Enable(IPrivacyPolicySaveData* saveData, bool forceShow, PrivacyPolicyState state) {
  m_saveData = saveData;
  // Without a store the window always stays open, even in single-state mode, because the seen flag
  // cannot be read.
  if (!forceShow && HasAllConsents() && m_saveData != nullptr && m_saveData->HasSeenPrivacyPolicy()) {
    if (UIManager* manager = UIManager::InstanceBase()) {
      manager->DeactivateUIElement(this);
    }
    return;
  }
  ChangeState(state);
}

void UIPrivacyPolicy::ChangeState(PrivacyPolicyState newState) {
  m_state = newState;
}

bool UIPrivacyPolicy::HasAllConsents() const {
  // This skips only the two consents; Enable still asks for the seen flag.
  if (m_singleState) {
    return true;
  }
  return m_saveData != nullptr && m_saveData->HasUserConsentAdvertising() &&
         m_saveData->HasUserConsentAnalytics();
}

void UIPrivacyPolicy::StartClose(FinalAction finalAction) {
  UIWindow::StartClose(finalAction);
  if (m_saveData != nullptr) {
    m_saveData->SetHasSeenPrivacyPolicy(true);
    m_saveData->Save();
  }
}

}  // namespace helperkit
