#pragma once

#include "helper_kit/ui/PrivacyPolicyState.h"
#include "helper_kit/ui/UIWindow.h"

namespace helperkit {

class IPrivacyPolicySaveData;

/// The consent window, as far as the UI manager's start-up needs it: it knows its consent store
/// and its page, closes itself at once when it is not forced and every consent was given and the
/// policy seen, and records that the policy was seen when it closes. Its pages, toggles, links and
/// buttons come with the consent window's own content. Main thread only.
class UIPrivacyPolicy : public UIWindow {
  PF_COMPONENT(UIPrivacyPolicy, UIWindow)

 public:
  /// Remembers `saveData` (which must outlive the window). Unless `forceShow`, a window with every
  /// consent given and the policy seen deactivates itself through the UI manager at once;
  /// otherwise it turns to `state`.
  void Enable(IPrivacyPolicySaveData* saveData, bool forceShow, PrivacyPolicyState state);
  /// Turns to the page `newState` (nothing when unchanged).
  void ChangeState(PrivacyPolicyState newState);
  /// A single-state window counts as consenting; otherwise both stored consents are given.
  bool HasAllConsents() const;
  /// Closes like any window, then records in the store that the policy was seen, and saves.
  void StartClose(FinalAction finalAction) override;

  PrivacyPolicyState GetState() const { return m_state; }

  /// Authored: a one-page window without toggles, pages or links.
  bool m_singleState = false;

 private:
  PrivacyPolicyState m_state = PrivacyPolicyState::Invalid;
  IPrivacyPolicySaveData* m_saveData = nullptr;
};

}  // namespace helperkit
