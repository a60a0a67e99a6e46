#pragma once

#include "engine/scene/Component.h"

namespace game {

/// Counts a ragdoll body's contacts with ground geometry (objects on the layer "Default"). The
/// character is in the air while none of its body parts is grounded. Main thread only.
class GroundChecker : public engine::Component {
  PF_COMPONENT(GroundChecker, engine::Component)

 public:
  /// When false the body part always counts as grounded.
  bool m_useGroundChecker = true;

  /// A contact with the ground now, or the checker is switched off.
  bool IsGrounded() const { return m_groundCollisionCount > 0 || !m_useGroundChecker; }
  /// Current contacts with ground objects.
  int GetGroundCollisionCount() const { return m_groundCollisionCount; }
  /// Index of the layer "Default" (-1 when the project has no such layer).
  int GetGroundLayer() const { return m_groundLayer; }

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionExit(const engine::Collision& collision) override;

 private:
  bool IsGround(const engine::Collision& collision) const;

  int m_groundCollisionCount = 0;
  int m_groundLayer = 0;
};

}  // namespace game
