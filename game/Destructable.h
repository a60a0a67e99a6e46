#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Rigidbody;
}  // namespace engine

namespace game {

class AudioManager;

/// Breakable glass: an intact pane (`m_coverMesh`) over a set of hidden shards. When it starts,
/// the shards are deactivated and their mesh renderers disabled. The first collider of anything
/// that enters its trigger volume breaks it: the pane is hidden, the shards appear (blown apart
/// from the entering object's position with `m_useExplosionForce`), "glass_shatter" plays and
/// the trigger is disabled. It breaks once only, also when several colliders enter in the same
/// physics step. With `m_shatterCover` the pane itself breaks into shards instead. Main thread only.
class Destructable : public engine::Component {
  PF_COMPONENT(Destructable, engine::Component)

 public:
  /// The shards, hidden until the break.
  std::vector<engine::Ref<engine::Rigidbody>> m_rigidbodies;
  /// The intact pane, hidden at the break; optional.
  engine::Ref<engine::GameObject> m_coverMesh;
  /// Blow the shards apart at the break.
  bool m_useExplosionForce = true;
  /// Explosion force on each shard (continuous-force mode, as the physics engine's explosion).
  float m_explosForce = 10.0f;
  /// Explosion radius, metres.
  float m_explosRadius = 3.0f;
  /// Break the pane itself into one shard per triangle (MeshExploder) instead of showing the
  /// hidden shards: they cover the pane where it stood, on "TransparentFX", and fade once at rest.
  bool m_shatterCover = false;

  /// Whether the glass has broken.
  bool IsBroken() const { return m_isBroken; }
  /// The pane's own shards made at the break with `m_shatterCover` (alive or not).
  const std::vector<engine::Ref<engine::GameObject>>& CoverShards() const { return m_coverShards; }
  /// The shards' mesh renderers, in shard order (null for a shard without one); set at start.
  const std::vector<engine::Ref<engine::MeshRenderer>>& FractureMeshes() const { return m_fractureMeshes; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<engine::Collider> m_trigger;
  std::vector<engine::Ref<engine::MeshRenderer>> m_fractureMeshes;
  std::vector<engine::Ref<engine::GameObject>> m_coverShards;
  // The game's audio, found at start.
  engine::Ref<AudioManager> m_audio;
  bool m_isBroken = false;
};

}  // namespace game
