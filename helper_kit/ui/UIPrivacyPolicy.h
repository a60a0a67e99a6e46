#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "helper_kit/ui/PrivacyPolicyLink.h"
#include "helper_kit/ui/PrivacyPolicyState.h"
#include "helper_kit/ui/UIWindow.h"

namespace helperkit {

class IPrivacyPolicySaveData;
class UIHyperLinkButton;

/// The consent window: up to four pages (welcome, how we use your data, data settings, warning),
/// an advertising and an analytics consent toggle, links to the policy pages, and accept,
/// accept-all and close buttons (any number of each, on any page). It writes the two consents and
/// that the policy was seen into its consent store.
///
/// - At creation (unless single-state) both toggles are on and play "toggle" when changed, and
///   one link button per authored link is made under `m_linksParent`; every page is hidden and
///   the window turns to the welcome page.
/// - Enable takes the store and sets the toggles from it (without their sound); unless forced,
///   a window with every consent given and the policy seen closes itself at once.
/// - Accept stores the toggles and closes when both are on, else turns to the warning page;
///   accept-all switches both on, stores and closes; close stores the toggles as they are and
///   closes. Closing always records that the policy was seen.
/// - A single-state window (one page, no toggles) records both consents on accept and accept-all;
///   closing it records both as declined, unless `m_closingAccepts` says its text tells the
///   player that closing accepts.
/// The UI manager opens it (ShowPrivacyPolicy); OpenDataSettings reopens it on the data-settings
/// page from anywhere (the settings window's privacy button, the consent banner). Main thread
/// only.
class UIPrivacyPolicy : public UIWindow {
  PF_COMPONENT(UIPrivacyPolicy, UIWindow)

 public:
  /// Opens the consent window on its data-settings page through the running UI manager, even
  /// when every consent was given, so a consent is withdrawn as easily as it was given. Returns
  /// the window, or null without a UI manager or consent-window template.
  static UIPrivacyPolicy* OpenDataSettings();

  /// Remembers `saveData` (which must outlive the window) and shows its consents on the toggles.
  /// Unless `forceShow`, a window with every consent given and the policy seen deactivates
  /// itself through the UI manager at once; otherwise it turns to `state`.
  void Enable(IPrivacyPolicySaveData* saveData, bool forceShow, PrivacyPolicyState state);
  /// Turns to the page `newState` (nothing when unchanged).
  void ChangeState(PrivacyPolicyState newState);
  /// A single-state window counts as consenting; otherwise both toggles are on.
  bool HasAllConsents() const;
  /// Writes the consents (the toggles, or for a single-state window both true) and saves.
  void SetConsents();
  void OnClickedHowWeUseYourData();
  void OnClickedManageDataSettings();
  void OnClickedAccept();
  void OnClickedAcceptAll();
  void OnClickedClose();
  /// Closes like any window, then records in the store that the policy was seen, and saves.
  void StartClose(FinalAction finalAction) override;

  PrivacyPolicyState GetState() const { return m_state; }
  /// The link buttons made at creation, in the links' order.
  const std::vector<engine::Ref<UIHyperLinkButton>>& GetLinkButtons() const { return m_linkButtons; }

  /// Authored: the link button template (UIHyperLinkButton on its root).
  std::shared_ptr<engine::Template> m_linkButtonPrefab;
  /// Authored: the policy pages linked to.
  std::vector<PrivacyPolicyLink> m_privacyPolicyLinks;
  /// Authored: a one-page window without toggles, pages or links.
  bool m_singleState = false;
  /// Authored, single-state windows only: the window's text tells the player that closing it
  /// accepts both consents. Off: closing declines both.
  bool m_closingAccepts = false;
  /// Authored: the page objects, indexed by PrivacyPolicyState.
  std::vector<engine::Ref<engine::GameObject>> m_stateObjs;
  engine::Ref<engine::Toggle> m_toggleAcceptAnalytics;
  engine::Ref<engine::Toggle> m_toggleAcceptAdvertising;
  std::vector<engine::Ref<engine::Button>> m_buttonsAccept;
  std::vector<engine::Ref<engine::Button>> m_buttonsAcceptAll;
  std::vector<engine::Ref<engine::Button>> m_buttonsClose;
  std::vector<engine::Ref<engine::Button>> m_buttonsHowWeUseYourData;
  std::vector<engine::Ref<engine::Button>> m_buttonsManageDataSettings;
  /// Authored: where the link buttons are made.
  engine::Ref<engine::Transform> m_linksParent;

  void Awake() override;

 private:
  void WriteConsents(bool advertising, bool analytics);
  void SetPageShown(PrivacyPolicyState state, bool shown);
  void DeactivateSelf();
  static bool ToggleOn(const engine::Ref<engine::Toggle>& toggle);

  PrivacyPolicyState m_state = PrivacyPolicyState::Invalid;
  IPrivacyPolicySaveData* m_saveData = nullptr;
  std::vector<engine::Ref<UIHyperLinkButton>> m_linkButtons;
};

}  // namespace helperkit
