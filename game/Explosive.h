#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/physics/ForceMode.h"
#include "engine/scene/Component.h"
#include "game/ExplosiveState.h"

namespace engine {
class Template;
}

namespace game {

class AudioManager;
class LevelManager;

/// A barrel that blows the character away: the first collision or trigger entry of anything
/// makes it explode, once. The explosion removes its object (at the end of the frame), sweeps
/// a sphere of `m_radius` from its position along its forward axis for 1000 units against the
/// layer "PlayerRagdoll" (triggers ignored) and gives each body it meets the physics engine's
/// explosion force and then an upward acceleration of `m_extraUpwardsForce`; then it plays
/// "explosion", spawns `m_explosionParticle` (if set) at its position at the scene root and
/// adds `m_AddScoreOnExplosion` to the running level's score (ignored before the push and after
/// the result). Main thread only.
class Explosive : public engine::Component {
  PF_COMPONENT(Explosive, engine::Component)

 public:
  /// Radius of the sweep and of the explosion force, metres.
  float m_radius = 5.0f;
  /// Explosion force.
  float m_forceScale = 200.0f;
  /// How the explosion force changes the bodies' velocities.
  engine::ForceMode m_forceMode = engine::ForceMode::Impulse;
  /// Upward shift of the blast centre for the force direction, metres.
  float m_upwardsModifier = 0.0f;
  /// Extra upward acceleration given to each body hit (applied as one step's acceleration).
  float m_extraUpwardsForce = 0.0f;
  /// Editor drawing of the radius; no effect in the game.
  bool m_debugShowRadius = true;
  /// Effect spawned at the explosion; optional.
  std::shared_ptr<engine::Template> m_explosionParticle;
  /// Score added when it explodes.
  int m_AddScoreOnExplosion = 5000;

  ExplosiveState State() const { return m_state; }
  /// Bit of the layer "PlayerRagdoll" (0 when the project has none), set at creation.
  int LayerMask() const { return m_layerMask; }

  /// Explodes (see the class comment); only while Idle.
  void Explode();

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  ExplosiveState m_state = ExplosiveState::Idle;
  int m_layerMask = 0;
  // The level the explosive stands in and the game's audio, found at creation.
  engine::Ref<LevelManager> m_level;
  engine::Ref<AudioManager> m_audio;
};

}  // namespace game
