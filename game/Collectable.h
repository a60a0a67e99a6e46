#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Template;
}

namespace game {

class AudioManager;
class LevelManager;

/// A coin: every collider that enters it adds `m_coinValue` to the running level's collected
/// coins, until the coin is removed at the end of the frame, so a coin touched by the character
/// adds at least its value once. The first entry destroys the coin, plays "collect_coin" and
/// spawns `m_particle` (if set) at the coin's position, with the template's own rotation, under
/// the running level. Main thread only.
class Collectable : public engine::Component {
  PF_COMPONENT(Collectable, engine::Component)

 public:
  /// Coins added per entering collider.
  int m_coinValue = 1;
  /// A one-shot effect that removes itself when finished; optional.
  std::shared_ptr<engine::Template> m_particle;

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  // The level the coin lies in and the game's audio, found at creation.
  engine::Ref<LevelManager> m_level;
  engine::Ref<AudioManager> m_audio;
};

}  // namespace game
