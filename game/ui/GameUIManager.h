#pragma once

#include <cstdint>
#include <deque>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Template.h"
#include "game/IGameUIManager.h"
#include "game/Reward.h"
#include "game/ui/WinUIState.h"
#include "helper_kit/IEventListener.h"
#include "helper_kit/Timer.h"
#include "helper_kit/events/LoadingScenePrefabEvent.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

class GameManager;
class HUD;
class UIKeepSkin;

/// The game's own UI manager: the helper library's UIManager plus the templates of every game
/// window. It opens the HUD when the game starts, opens the result windows a while after a level
/// is won or lost, and drives the post-win sequence: interstitial, keep-skin offer, win screen,
/// leaderboard. It also opens the daily-reward window when a reward waits at start, the bonus-level
/// prompt when a locked bonus level is entered and the check-internet window when a level loads
/// without network. Every game window opens through it; windows reach it through Instance().
///
/// Its three timers run on unscaled time, so pausing or slowing the game does not slow them. A
/// component on the game scene's canvas; the application controller calls Init once. Main
/// thread only.
class GameUIManager : public helperkit::UIManager, public helperkit::IEventListener, public IGameUIManager {
  PF_COMPONENT(GameUIManager, helperkit::UIManager)

 public:
  /// The registered UI manager as a GameUIManager, or null (none, before Init, or another kind).
  static GameUIManager* Instance();

  /// The base Init, then: the HUD (unique, Permanent, default layer, others stay interactive),
  /// the level's win and loss callbacks, and the daily-reward window when a reward waits.
  void Init(helperkit::IPrivacyPolicySaveData* privacyPolicySaveData,
            helperkit::IPrivacyPolicyIsIngame* privacyPolicyIsIngame, int messageBoxLayer,
            int popupWindowLayer, int blackBackgroundLayer, int debugUILayer,
            int privacyPolicyLayer) override;

  /// Starts the delay to the post-win sequence (GameManagerData::m_winScreenDelay seconds).
  void OnLevelCompleted(int level);
  /// Starts the delay to the lose screen (GameManagerData::m_loseScreenDelay seconds).
  void OnLevelFailed(int level);
  /// The win or the lose delay is running.
  bool IsInLevelStateTransition() const;

  /// Open that window (unique, Permanent, pop-up layer); null when it has no template.
  helperkit::UIElement* ShowWinScreen();
  helperkit::UIElement* ShowLevelSelection();
  helperkit::UIElement* ShowDailyRewardWindow();
  helperkit::UIElement* ShowSettings();
  /// The first (`second` false) or second skin shop.
  helperkit::UIElement* ShowSkinSelection(bool second);
  /// The check-internet window, on the message-box layer.
  helperkit::UIElement* ShowCheckInternetWindow();
  /// The leaderboard with the player's total score and the rank LeaderboardTopRank gives.
  helperkit::UIElement* ShowLeaderboard();
  /// A new (not unique) reward-received window for `reward`.
  helperkit::UIElement* OpenRewardReceivedWindow(const Reward& reward);
  /// Opens the bonus-level prompt for `levelIndex` when that level is a locked bonus level;
  /// true when a prompt is (or already was) showing.
  bool TryOpenBonusLevelPrompt(int levelIndex);

  /// The rank passed to the leaderboard: the larger of 100 and 30000 - playerScore / 7000
  /// (integer division, truncating).
  static int64_t LeaderboardTopRank(int64_t playerScore);

  /// Open windows on the pop-up layers (pop-ups, message boxes, the consent prompt).
  int PopupWindowCount() const { return GetPopupWindowCount(); }
  /// Something on the pop-up layers holds the post-win sequence: an open pop-up (as
  /// PopupWindowCount counts them) other than a coin flying to the counter, or a window still
  /// playing its closing animation.
  bool IsPopupWindowOnScreen() const;

  /// Handles a level-change announcement now, or queues it while no UI manager is registered.
  void OnEvent(const helperkit::BaseEvent& baseEvent) override;
  /// A level change stops both result timers; a finished one checks the bonus-level prompt next
  /// frame and opens the check-internet window without network.
  void HandleEvent(const helperkit::LoadingScenePrefabEvent& event);

  WinUIState GetWinState() const { return m_winState; }
  HUD* GetHud() const;
  UIKeepSkin* GetKeepSkinWindow() const;
  helperkit::UIElement* GetLevelSelection() const { return m_levelSelection.Get(); }
  const helperkit::Timer& GetWinScreenTimer() const { return m_winScreenTimer; }
  const helperkit::Timer& GetLoseScreenTimer() const { return m_loseScreenTimer; }

  // ---- Authored templates (empty: that window does not exist in this build) ----
  std::shared_ptr<engine::Template> m_hudPrefab;
  std::shared_ptr<engine::Template> m_winScreenPrefab;
  std::shared_ptr<engine::Template> m_loseScreenPrefab;
  std::shared_ptr<engine::Template> m_skinSelectionPrefab;
  std::shared_ptr<engine::Template> m_skinSelectionPrefab2;
  std::shared_ptr<engine::Template> m_settingsPrefab;
  std::shared_ptr<engine::Template> m_keepSkinPrefab;
  std::shared_ptr<engine::Template> m_rewardReceivedPrefab;
  std::shared_ptr<engine::Template> m_levelSelectionPrefab;
  std::shared_ptr<engine::Template> m_bonusLevelPromptPrefab;
  std::shared_ptr<engine::Template> m_checkInternetPrefab;
  std::shared_ptr<engine::Template> m_dailyRewardPrefab;
  std::shared_ptr<engine::Template> m_leaderboardPrefab;

  void Awake() override;
  void Update() override;
  /// A daily-reward window with more day slots than the tuning record's calendar has rewards is
  /// a content error.
  void CheckContent(engine::TemplateCheck& check) const override;

 private:
  helperkit::UIElement* OpenPopup(const std::shared_ptr<engine::Template>& prefab, int layer);
  void UpdateWinState();

  engine::Ref<HUD> m_hud;
  engine::Ref<helperkit::UIElement> m_levelSelection;
  helperkit::Timer m_winScreenTimer;
  helperkit::Timer m_loseScreenTimer;
  helperkit::Timer m_timerWaitForAd;
  engine::Ref<UIKeepSkin> m_keepSkinWindow;
  engine::Ref<helperkit::UIElement> m_bonusLevelPrompt;
  bool m_tryOpenBonusLevelPrompt = false;
  std::deque<helperkit::LoadingScenePrefabEvent> m_eventQueue;
  WinUIState m_winState = WinUIState::None;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<GameManager> m_game;
};

}  // namespace game
