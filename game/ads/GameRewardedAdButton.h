#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "helper_kit/IRewardedAdButton.h"

namespace game {

class AdTimeManager;

/// The game's rewarded-advertisement button, on the button's object. It is interactable only
/// while the owner permits it, the ad pacing allows a rewarded advertisement
/// (AdTimeManager::IsAllowedToShowRewardedAd) and the publisher SDK has one ready; a click shows
/// one advertisement and its one result reaches the owner as: click, then reward (only when
/// watched to the end), then close. Analytics hears "rv_clicked", "rv_reward" and "rv_closed"
/// with the reward's type name and the placement (OnAnalyticsEvent, and an info line each).
///
/// A result that arrives after the button was destroyed (its window closed while the
/// advertisement ran) is dropped: its owner went with it, so no callback given to Create runs
/// for it. Main thread only.
class GameRewardedAdButton : public engine::Component, public helperkit::IRewardedAdButton {
  PF_COMPONENT(GameRewardedAdButton, engine::Component)
 public:
  /// Raised for every analytics event of every button: the event name ("rv_clicked",
  /// "rv_reward", "rv_closed"), the reward's type name and the placement.
  static engine::Signal<std::string_view, const std::string&, const std::string&> OnAnalyticsEvent;

  /// Always RewardReceivedClickedClosed.
  helperkit::RewardedAdButtonCreateType GetCreateType() const override;
  /// Not supported: logs the error "RV Button: wrong create() function used!" and wires nothing.
  void Create(std::function<void()> onClicked, std::function<void(bool)> onClosed) override;
  /// Takes the Button on this object, subscribes to its click and stores the callbacks (any may
  /// be empty); the owner's permission starts true. A second call logs the error
  /// "RV Button '<object name>' already created!" and keeps the first wiring.
  void Create(std::function<void()> onReceivedReward, std::function<void()> onClicked,
              std::function<void()> onClosed) override;
  /// Stores the owner's permission and refreshes the button at once.
  void SetInteractable(bool interactable) override;
  engine::Button* GetButton() const override { return m_button.Get(); }

  /// Starts an advertisement unless one from this button runs or none is ready.
  void OnClicked();
  /// The SDK's result: ignored unless an advertisement from this button is running.
  void OnRVClosed(bool success);

  /// An advertisement started here has not reported its result yet.
  bool IsWaitingOnAd() const { return m_request != nullptr; }
  bool IsCreated() const { return m_isCreated; }

  /// Authored or set by the owner: what the reward is ("rv_skin_watchcount_{0}", ...).
  std::string m_rewardedTypeName;
  /// Authored or set by the owner: where the button is ("skin_selection", ...).
  std::string m_placementName;

  void Update() override;

 private:
  /// One advertisement started from this button: what it reports to, kept apart from the button
  /// so the result can still be delivered when the button is gone.
  struct Request {
    std::function<void()> onReceivedReward;
    std::function<void()> onClosed;
    std::string rewardedTypeName;
    std::string placementName;
    bool ended = false;
  };
  void Refresh();
  static void Finish(Request& request, bool success);
  static void Report(std::string_view eventName, const Request& request);

  std::function<void()> m_onClicked;
  std::function<void()> m_onClosed;
  std::function<void()> m_onReceivedReward;
  engine::Ref<engine::Button> m_button;
  bool m_interactable = false;
  bool m_isCreated = false;
  std::shared_ptr<Request> m_request;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<AdTimeManager> m_adPacing;
};

}  // namespace game
