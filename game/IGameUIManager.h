#pragma once

namespace helperkit {
class IPrivacyPolicyIsIngame;
class IPrivacyPolicySaveData;
}  // namespace helperkit

namespace game {

/// The game UI manager as the application controller starts it, once, when the game scene starts.
/// The controller finds it as a component implementing this interface among its object's
/// descendants (else on a root object of the scene); without one, Null() stands in. Main thread
/// only.
class IGameUIManager {
 public:
  virtual ~IGameUIManager() = default;

  /// Starts the UI with the consent store (which must outlive the UI), the optional in-game
  /// consent hook (may be null), and the layer numbers of message boxes, pop-up windows, the
  /// black background, the debug UI and the privacy-policy prompt.
  virtual void Init(helperkit::IPrivacyPolicySaveData* privacyPolicySaveData,
                    helperkit::IPrivacyPolicyIsIngame* privacyPolicyIsIngame, int messageBoxLayer,
                    int popupWindowLayer, int blackBackgroundLayer, int debugUILayer,
                    int privacyPolicyLayer) = 0;

  /// A UI manager that ignores Init.
  static IGameUIManager& Null();
};

}  // namespace game
