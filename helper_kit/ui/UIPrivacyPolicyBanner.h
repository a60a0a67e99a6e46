#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "helper_kit/ui/UIElement.h"

namespace helperkit {

class IPrivacyPolicyIsIngame;
class IPrivacyPolicySaveData;

/// The small permanent consent banner: once the UI manager's start-up consent step is over it
/// shows its banner object while a consent is missing, and its button reopens the consent window
/// on the data-settings page. Main thread only.
class UIPrivacyPolicyBanner : public UIElement {
  PF_COMPONENT(UIPrivacyPolicyBanner, UIElement)

 public:
  /// Remembers both (they must outlive the banner; `isIngame` may be null and is not asked).
  void Create(IPrivacyPolicyIsIngame* isIngame, IPrivacyPolicySaveData* saveData);
  /// Opens the consent window on the data-settings page, even if it would close itself.
  void OnClicked();

  /// Authored: the object shown or hidden.
  engine::Ref<engine::GameObject> m_bannerObjToEnable;
  /// Authored: reopens the consent window.
  engine::Ref<engine::Button> m_buttonOpenPrivacyPolicy;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Refresh();

  IPrivacyPolicyIsIngame* m_interface = nullptr;
  IPrivacyPolicySaveData* m_saveData = nullptr;
};

}  // namespace helperkit
