#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/Reward.h"
#include "helper_kit/ui/UIWindow.h"

namespace game {

class GameUIManager;
class GameRewardedAdButton;
class RewardDisplay;

/// The offer after a won level whose template names a skin to try: the player gets the skin for
/// good by watching a rewarded advertisement, or declines (Escape, or the decline control, which
/// calls Close). The game UI manager opens it before the win screen, only while the skin is
/// still locked; the win screen follows once it and every other pop-up have closed.
///
/// The advertisement pays at most once: the stored reward is cleared when paid. The skin system
/// saves the unlock and the equip. Main thread only.
class UIKeepSkin : public helperkit::UIWindow {
  PF_COMPONENT(UIKeepSkin, helperkit::UIWindow)

 public:
  /// Stores the offered skin reward and shows it in the display, if there is one.
  void Enable(const Reward& reward);
  /// Removes the window through the game UI manager.
  void Close();
  /// The advertisement was watched: unlocks and equips the skin (unlock source: the button's
  /// placement name), opens the reward-received window for it and closes. Nothing without a
  /// stored reward.
  void OnRVReward();

  /// The offered reward; empty once paid.
  const std::optional<Reward>& GetReward() const { return m_reward; }

  /// Authored: the rewarded-advertisement button; its placement is also the unlock source.
  engine::Ref<GameRewardedAdButton> m_rvButton;
  /// Authored, optional: shows the offered skin.
  engine::Ref<RewardDisplay> m_skinRewardDisplay;
  /// Authored, optional: the decline control.
  engine::Ref<engine::Button> m_buttonDecline;

  void Awake() override;
  void Update() override;

 private:
  std::optional<Reward> m_reward;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<GameUIManager> m_gameUi;
};

}  // namespace game
