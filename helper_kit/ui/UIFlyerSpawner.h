#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "helper_kit/Timer.h"
#include "helper_kit/ui/UIFlyerSpawnerData.h"
#include "helper_kit/ui/UIMoveToTarget.h"

namespace helperkit {

/// Sends bursts of flying icons (UIMoveToTarget) from a start to a target, one queued spawn after
/// another: over a spawn's duration (unscaled time) it makes `numSpawnBursts` bursts, at most one
/// per frame, each of as many flyers as the spawn curve gives at that point. Flyers are opened
/// through the UI manager on the spawn's layer. Main thread only.
class UIFlyerSpawner : public engine::Component {
  PF_COMPONENT(UIFlyerSpawner, engine::Component)

 public:
  /// Queues a copy of `data` when it is valid; otherwise nothing.
  void Spawn(const UIFlyerSpawnerData& data);
  /// At least one flyer is still flying.
  bool FlyersActive() const;
  /// Spawns waiting behind the running one.
  size_t QueuedSpawns() const { return m_spawnQueue.size(); }
  /// A spawn is running.
  bool IsSpawning() const { return m_timer.State() != TimerState::Disabled; }

  void Update() override;

 private:
  void SpawnBurst(int count);

  std::vector<engine::Ref<UIMoveToTarget>> m_flyers;
  std::deque<UIFlyerSpawnerData> m_spawnQueue;
  std::optional<UIFlyerSpawnerData> m_currentData;
  Timer m_timer;
  float m_lastProgress = 0.0f;
  float m_tc = 0.0f;
};

}  // namespace helperkit
