#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
}

namespace game {

/// Holds level props still until the attempt starts, so that what moves (a crane's travel, a
/// swinging hook) starts from the same place for every attempt, however long the player looks at
/// the level first: when the running level enters `Playing` (LevelManager::OnGameplayStart) it
/// enables every component of `m_enable` (author them disabled) and makes every body of
/// `m_release` simulated (author them kinematic). A switch that starts in a level already
/// playing switches at once. It switches once. Main thread only.
class GameplayStartSwitch : public engine::Component {
  PF_COMPONENT(GameplayStartSwitch, engine::Component)

 public:
  /// Components switched on when the attempt starts.
  std::vector<engine::Ref<engine::Component>> m_enable;
  /// Kinematic bodies that start to be simulated when the attempt starts.
  std::vector<engine::Ref<engine::Rigidbody>> m_release;

  /// Whether it has switched.
  bool HasSwitched() const { return m_switched; }
  /// Switches now (once; later calls do nothing).
  void Switch();

  void Awake() override;
  void Start() override;

 private:
  bool m_switched = false;
};

}  // namespace game
