/*
 * Polls the UI manager and the consent store once at Start and then in every Update, so a consent
 * given or withdrawn elsewhere shows up without any notification. Create hands over the store that
 * Refresh reads; until then the pointer is null and counts as missing consent. The button bypasses
 * this check and goes straight to the consent window.
 */
#include "helper_kit/ui/UIPrivacyPolicyBanner.h"

#include "engine/content/TypeBuilder.h"
#include "helper_kit/ui/IPrivacyPolicySaveData.h"
#include "helper_kit/ui/UIManager.h"
#include "helper_kit/ui/UIPrivacyPolicy.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIPrivacyPolicyBanner) {
  type.Field("m_bannerObjToEnable", &UIPrivacyPolicyBanner::m_bannerObjToEnable);
  type.Field("m_buttonOpenPrivacyPolicy", &UIPrivacyPolicyBanner::m_buttonOpenPrivacyPolicy);
}

void UIPrivacyPolicyBanner::Awake() {
  if (engine::Button* button = m_buttonOpenPrivacyPolicy.Get()) {
    button->OnClick().Add(this, [this] { OnClicked(); });
  }
}

void UIPrivacyPolicyBanner::Create(IPrivacyPolicyIsIngame* isIngame, IPrivacyPolicySaveData* saveData) {
  m_interface = isIngame;
  m_saveData = saveData;
}

void UIPrivacyPolicyBanner::Start() {
  Refresh();
}

void UIPrivacyPolicyBanner::Update() {
  Refresh();
}

void UIPrivacyPolicyBanner::Refresh() {
  engine::GameObject* banner = m_bannerObjToEnable.Get();
  if (banner == nullptr) {
    return;
  }
  const UIManager* manager = UIManager::InstanceBase();
  // Without a store no consent was given.
  const bool consentMissing = m_saveData == nullptr || !(m_saveData->HasUserConsentAdvertising() &&
                                                         m_saveData->HasUserConsentAnalytics());
  // Without a UI manager the banner stays hidden, whatever the store says.
  const bool show = manager != nullptr && manager->IsPrivacyPolicyDone() && consentMissing;
  // Refresh runs each frame, so the object is touched only when its state has to change.
  if (banner->IsActiveSelf() != show) {
    banner->SetActive(show);
  }
}

void UIPrivacyPolicyBanner::OnClicked() {
  UIPrivacyPolicy::OpenDataSettings();
}

}  // namespace helperkit
