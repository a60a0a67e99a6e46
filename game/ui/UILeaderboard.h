#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/LeaderboardElement.h"
#include "helper_kit/ui/UIScrollView.h"
#include "helper_kit/ui/UIWindow.h"

namespace helperkit {
class BaseAudioManager2D;
class UIManager;
}  // namespace helperkit

namespace game {

class GameManager;

/// The last window after a won level: a made-up ranking of `m_numElements` players around the
/// player's running total score, generated on the device (names from an authored pool, scores
/// from half to five quarters of the player's total, ranks counting on from the top rank the game
/// UI manager computed). It opens scrolled to the far end and rolls back to the player's row
/// while the player's entry counts up in the foreground; closing it moves the game on to the next
/// level (GameManager::OnWinContinue). Rebuilt at every opening, emptied when closed. Main thread only.
class UILeaderboard : public helperkit::UIWindow {
  PF_COMPONENT(UILeaderboard, helperkit::UIWindow)
 public:
  /// One made-up row.
  struct Row {
    std::string name;
    int rank = 0;
    int score = 0;
  };

  /// A running total as the rows' 32-bit scores can hold it: clamped to [0, 2147483647].
  static int ClampTotalScore(std::int64_t totalScore);
  /// The rows from the top down: `numElements` scores drawn uniformly from
  /// [trunc(score x 0.5), trunc(score x 1.25)) (the lower bound when they meet), highest first,
  /// ranked topRank, topRank + 1, ...; each name drawn from `names` without repeats while the
  /// pool lasts (then the pool is used again; an empty pool gives "Player <rank>").
  static std::vector<Row> GenerateRows(int playerScore, int topRank, int numElements,
                                       const std::vector<std::string>& names, engine::Random& random);
  /// The player's row: the last row scoring at least `playerScore`; the top row when every row
  /// scores below it, the bottom row when none does; -1 only for no rows.
  static int FindPlayerRow(const std::vector<Row>& rows, int playerScore);

  /// Builds the list for `totalScore` (clamped, see ClampTotalScore) and `topRank`, hides the
  /// player's list row behind the animated foreground row and starts the roll to it. Called by
  /// the game UI manager right after opening the window.
  void Enable(std::int64_t totalScore, int topRank);
  /// Closes the window and lets the application controller continue with the next level
  /// (GameManager::OnWinContinue); ignored while closing or closed.
  void OnClickedClose();
  /// The player's list row after Enable (-1 before).
  int GetPlayerRowIndex() const { return m_playerRowIndex; }

  /// Authored: the list; its item template carries a LeaderboardElement.
  engine::Ref<helperkit::UIScrollView> m_scrollView;
  /// Authored: the pool of made-up names (at least `m_numElements` for no repeats).
  std::vector<std::string> m_randomNames;
  /// Authored: rows in the list.
  int m_numElements = 20;
  /// Authored: closes the window.
  engine::Ref<engine::Button> m_buttonClose;
  /// Authored: the player's row drawn above the list.
  engine::Ref<LeaderboardElement> m_playerElementInForeground;
  /// Authored: scroll distance between two tick sounds.
  float m_tickDelta = 0.0f;
  /// Authored, optional: a graphic the window's animation fades (its panel). The rows are made
  /// after the animation has taken its graphics, so the list follows this one's alpha instead.
  engine::Ref<engine::Graphic> m_rowsFadeWith;

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  float ContentY() const;
  void FadeRows();
  void PlaySound(std::string_view id) const;
  float m_prevContentPosY = 0.0f;
  int m_playerRowIndex = -1;
  // Services found once, on first use (FoundOnce).
  mutable engine::Ref<helperkit::BaseAudioManager2D> m_audio;
  mutable engine::Ref<GameManager> m_game;
  mutable engine::Ref<helperkit::UIManager> m_uiManager;
};

}  // namespace game
