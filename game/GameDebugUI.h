#pragma once

#include "engine/core/Ref.h"
#include "helper_kit/DebugUI.h"

namespace game {

class GameManager;

/// The game's rows on the developer's overlay: the live character ("ragdoll velocity", "player
/// IsInAir"), the frame and physics step times, the physics world's bodies, colliders and joints,
/// the level and its state, the time scale, and buttons that start a slow motion, skip the
/// level and add coins. Main thread only.
class GameDebugUI : public helperkit::DebugUI {
  PF_COMPONENT(GameDebugUI, helperkit::DebugUI)

 public:
  void RenderDebugUI() override;

  /// Authored: coins the add-coins button adds.
  int m_coinsToAdd = 1000;
  /// Authored: the slow-motion curve the slow-motion button plays.
  int m_slowMotionCurve = 0;
};

}  // namespace game
