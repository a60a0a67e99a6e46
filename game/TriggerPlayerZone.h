#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Collider;
}

namespace game {

/// A trigger volume that counts the player character's colliders inside it: the common part of
/// the finish and fail zones. A collider on the layer "PlayerRagdoll" is listed when it enters
/// and taken off the list when it leaves, whatever its layer by then. The engine ends every
/// overlap with an exit when a side is destroyed, disabled or deactivated, so the list never
/// keeps a collider that is no longer there; colliders that are gone are not counted either.
/// The character counts as inside when enough of its bones are inside at once. Main thread only.
class TriggerPlayerZone : public engine::Component {
  PF_COMPONENT(TriggerPlayerZone, engine::Component)

 public:
  /// At least `numBones` of the character's colliders are inside.
  bool IsPlayerInside(int numBones) const;
  /// At least the tuning record's `m_winConditionNumPlayerBones` colliders are inside.
  bool IsPlayerInside() const;
  /// The character's colliders inside now, in order of entry.
  int ColliderCount() const;
  /// Index of the layer "PlayerRagdoll" (-1 when the project has none), set at creation.
  int LayerPlayerRagdoll() const { return m_layerPlayerRagdoll; }

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  std::vector<engine::Ref<engine::Collider>> m_colliders;
  int m_layerPlayerRagdoll = -1;
};

}  // namespace game
