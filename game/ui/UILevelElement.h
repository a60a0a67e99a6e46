#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class GameRewardedAdButton;

/// One tile of level selection: the level's number, its stars, whether it is locked or the
/// current level, and for a bonus level a badge locked or unlocked. A locked bonus level's tile
/// carries a rewarded-advertisement button of its own, made at run time, that unlocks the level
/// and plays it; the button goes once the level is unlocked. Main thread only.
class UILevelElement : public engine::Component {
  PF_COMPONENT(UILevelElement, engine::Component)

 public:
  /// Placement of the bonus tiles' advertisements.
  static constexpr const char* kPlacement = "level_selection";

  /// Sets the tile up for level `levelIndex` (0-based); a click calls `onClicked` with the tile.
  /// Reads the level's template (type, icon) and the save data (bonus unlocked).
  void Create(int levelIndex, std::function<void(UILevelElement&)> onClicked);
  /// Each opening: a bonus level unlocked since shows its unlocked badge; a locked one's
  /// advertisement button may be pressed only once the levels before it are completed.
  void Enable();
  /// Drops the advertisement button and shows the unlocked badge.
  void SetBonusLevelObjsUnlocked();
  /// The tile's advertisement was watched: unlocks the bonus level, makes it the current level,
  /// saves, closes level selection and loads the level.
  void OnRVRewardUnlockBonusLevel();
  void OnClicked();
  void SetLocked(bool locked);
  void SetSelected(bool selected);
  /// Shows the first `numStars` star graphics.
  void SetNumStars(int numStars);

  int GetLevelIndex() const { return m_levelIndex; }
  bool IsLocked() const { return m_locked; }
  bool IsSelected() const { return m_selected; }
  int GetNumStars() const { return m_numStars; }
  bool IsBonusLevel() const { return m_isBonusLevel; }
  /// The advertisement button of a locked bonus tile (null otherwise).
  GameRewardedAdButton* GetRVButton() const;

  // ---- Authored ----
  engine::Ref<engine::Button> m_button;
  engine::Ref<engine::GameObject> m_lockedObj;
  engine::Ref<engine::GameObject> m_bonusLockedObj;
  engine::Ref<engine::GameObject> m_selectedObj;
  engine::Ref<engine::GameObject> m_bonusLevelLocked;
  engine::Ref<engine::GameObject> m_bonusLevelUnlocked;
  std::vector<engine::Ref<engine::Text>> m_textsLevelNumber;
  std::vector<engine::Ref<engine::GameObject>> m_stars;
  /// Bonus levels show the level's icon in these (hidden when the level has none).
  std::vector<engine::Ref<engine::Image>> m_levelIcons;

 private:
  int m_levelIndex = -1;
  bool m_locked = false;
  bool m_selected = false;
  int m_numStars = 0;
  bool m_isBonusLevel = false;
  std::function<void(UILevelElement&)> m_onClicked;
  engine::Ref<GameRewardedAdButton> m_rvButtonBonusLevel;
};

}  // namespace game
