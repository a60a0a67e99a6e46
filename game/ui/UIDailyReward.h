#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/ui/DailyRewardItemState.h"
#include "helper_kit/ui/UIWindow.h"

namespace game {

class GameRewardedAdButton;
class GameUIManager;
class RewardDisplay;
class UIDailyRewardItem;

/// The daily-reward calendar's window: one week of the calendar as a row of day slots, each with
/// its reward, its day number and whether it is claimed, available or locked, the next available
/// one highlighted. It offers the free claim while a reward is available, else (once a day) a
/// rewarded advertisement that takes the next reward at once. Every claim shows the
/// reward-received element.
///
/// Opened unique on the pop-up layer by the game UI manager (at start when a reward waits, and by
/// the HUD's daily-reward button); stays until its close button. It redraws the week every frame,
/// so a claim or an unlock shows at once. A claim paid by an advertisement is saved at once (the
/// player watched for it); a free claim reaches the file at the next save point. Needs the
/// application controller's save data. Main thread only.
class UIDailyReward : public helperkit::UIWindow {
  PF_COMPONENT(UIDailyReward, helperkit::UIWindow)

 public:
  /// What one day slot shows.
  struct SlotView {
    int rewardIndex = -1;  ///< index into the calendar; -1: nothing to show (calendar too short)
    DailyRewardItemState state = DailyRewardItemState::Locked;
    bool highlighted = false;
  };
  /// The week of `numSlots` days shown for a calendar of `numRewards` rewards whose next reward is
  /// `startIndex` with `count` unlocked: the week that holds the start index (past the end of the
  /// calendar a slot shows the reward one week earlier); claimed before the start index,
  /// available up to start + count (the first of those highlighted), locked after.
  static std::vector<SlotView> WeekView(int numSlots, int startIndex, int count, int numRewards);

  /// Claims the next available reward (SaveDataManager::ClaimNextDailyReward).
  void OnClickedClaim();
  /// The advertisement was watched: unlocks one more reward, claims it, stamps the advertisement
  /// time and saves.
  void OnRVReward();
  /// Closes the window through the game UI manager.
  void OnClickedClose();
  /// Redraws the week, the claim button (shown while a slot is available) and the advertisement
  /// button (shown when none is and an advertisement reward may be taken).
  void UpdateRewardItems();

  /// The day slots, in order (authored; as many as the calendar's week, seven).
  std::vector<engine::Ref<UIDailyRewardItem>> m_items;
  /// Authored: the free claim.
  engine::Ref<engine::Button> m_buttonClaim;
  /// Authored: the advertisement claim.
  engine::Ref<GameRewardedAdButton> m_rvButtonClaim;
  /// Authored: closes the window.
  engine::Ref<engine::Button> m_buttonClose;
  /// Authored: the day caption ("{0}" is the day number within the week).
  std::string m_dayFormat = "Day {0}";

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  /// Claims as OnClickedClaim does and shows the reward-received element for what was paid.
  void ClaimAndShow();

  std::vector<engine::Ref<RewardDisplay>> m_rewardDisplays;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<GameUIManager> m_gameUi;
};

}  // namespace game
