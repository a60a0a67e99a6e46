#pragma once

#include <functional>

#include "helper_kit/RewardedAdButtonCreateType.h"

namespace engine {
class Button;
}

namespace helperkit {

/// What every rewarded-advertisement button offers its owner (a skin, coins, a multiplier, a
/// bonus level, a daily reward). Owners ask GetCreateType and call the matching Create once;
/// they never talk to the advertisement SDK themselves. Callbacks may be empty. Main thread only.
class IRewardedAdButton {
 public:
  virtual ~IRewardedAdButton() = default;
  /// Wiring for ClickedClosedWithResult.
  virtual void Create(std::function<void()> onClicked, std::function<void(bool)> onClosed) = 0;
  /// Wiring for RewardReceivedClickedClosed.
  virtual void Create(std::function<void()> onRewardReceived, std::function<void()> onClicked,
                      std::function<void()> onClosed) = 0;
  /// Which of the two Create forms the implementation expects.
  virtual RewardedAdButtonCreateType GetCreateType() const = 0;
  /// The owner's own permission (the page still has something to unlock, ...).
  virtual void SetInteractable(bool interactable) = 0;
  /// The underlying button (null before Create).
  virtual engine::Button* GetButton() const = 0;
};

}  // namespace helperkit
