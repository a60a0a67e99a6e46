#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/ui/DailyRewardItemState.h"

namespace game {

class RewardDisplay;

/// One day slot of the daily-reward window: its reward, its caption ("Day 3") and one look per
/// state (claimed, available, locked), plus a highlight on the next reward to claim. The window
/// sets all of it every frame. Main thread only.
class UIDailyRewardItem : public engine::Component {
  PF_COMPONENT(UIDailyRewardItem, engine::Component)

 public:
  /// Stores the state, hides every state look and shows the one at the state's index (if any).
  void SetState(DailyRewardItemState state);
  DailyRewardItemState GetState() const { return m_state; }
  /// The highlight object's active flag (false without one).
  void SetHighlighted(bool highlighted);
  bool IsHighlighted() const;
  /// The caption's text ("" without a caption).
  void SetDayText(const std::string& text);
  std::string GetDayText() const;

  /// Authored: the looks, indexed by DailyRewardItemState (missing entries are skipped).
  std::vector<engine::Ref<engine::GameObject>> m_stateObjs;
  /// Authored, optional: the highlight of the next reward to claim.
  engine::Ref<engine::GameObject> m_highlightObj;
  /// Authored, optional: the day caption.
  engine::Ref<engine::Text> m_textDay;
  /// Authored: shows the slot's reward.
  engine::Ref<RewardDisplay> m_rewardDisplay;

 private:
  DailyRewardItemState m_state = DailyRewardItemState::Locked;
};

}  // namespace game
