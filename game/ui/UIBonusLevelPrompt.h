#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "helper_kit/ui/UIWindow.h"

namespace game {

class GameRewardedAdButton;
class HUD;

/// The prompt over a bonus level that was loaded while still locked: the player unlocks it for
/// good by watching a rewarded advertisement and then plays it, or skips it (the level counts as
/// won with its score so far and the next one loads). The HUD is hidden while it shows.
///
/// Opened by the game UI manager (TryOpenBonusLevelPrompt) on the pop-up layer, then Enable. Main
/// thread only.
class UIBonusLevelPrompt : public helperkit::UIWindow {
  PF_COMPONENT(UIBonusLevelPrompt, helperkit::UIWindow)

 public:
  /// Shows the prompt for level `levelIndex`: its icon (when both the level and the window have
  /// one) and the HUD hidden.
  void Enable(int levelIndex);
  /// The advertisement was watched: closes, unlocks the level, saves, shows the HUD again. The
  /// level already loaded is then played.
  void OnRVReward();
  /// Skips the level: closes, GameManager::SkipLevel, shows the HUD again.
  void OnClickedDeny();

  int GetLevelIndex() const { return m_levelIndex; }

  // ---- Authored ----
  engine::Ref<GameRewardedAdButton> m_rvButtonUnlockLevel;
  engine::Ref<engine::Button> m_buttonDeny;
  /// Optional.
  engine::Ref<engine::Image> m_levelIcon;

  void Awake() override;

 private:
  void Close();
  void SetHudAlpha(float alpha);

  int m_levelIndex = -1;
  engine::Ref<HUD> m_hud;
};

}  // namespace game
