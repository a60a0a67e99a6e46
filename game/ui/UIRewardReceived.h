#pragma once

#include "engine/core/Ref.h"
#include "game/Reward.h"
#include "game/currency/RewardDisplay.h"
#include "helper_kit/Timer.h"
#include "helper_kit/ui/UIElement.h"

namespace helperkit {
class UIManager;
}

namespace game {

/// A small element that shows a reward just received and removes itself after `m_closeTime`
/// seconds of unscaled time, keeping the game paused meanwhile (one pause of the time-scale
/// manager, given back exactly once: when it closes, or when it is destroyed by other means).
/// Main thread only.
class UIRewardReceived : public helperkit::UIElement {
  PF_COMPONENT(UIRewardReceived, helperkit::UIElement)
 public:
  /// Shows `reward`, starts the close timer and pauses the game.
  void Create(const Reward& reward);
  /// The base closing, then the pause is given back.
  void StartClose(helperkit::FinalAction finalAction) override;
  /// The element holds a pause now.
  bool HoldsPause() const { return m_holdsPause; }

  /// Authored: seconds it stays.
  float m_closeTime = 1.0f;
  /// Authored: shows the reward.
  engine::Ref<RewardDisplay> m_rewardDisplay;

  void Update() override;
  void OnDestroy() override;

 private:
  void ReleasePause();
  helperkit::Timer m_closeTimer;
  bool m_holdsPause = false;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<helperkit::UIManager> m_uiManager;
};

}  // namespace game
