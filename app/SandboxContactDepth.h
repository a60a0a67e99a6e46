#pragma once

#include "engine/scene/Component.h"

namespace pratfall {

/// Put on the floor and the ramps of the drop sandbox: remembers how deep any body has gone into
/// this object's colliders (metres; 0 while nothing overlapped them), read from the contact points
/// of every collision with it. Main thread only.
class SandboxContactDepth : public engine::Component {
  PF_COMPONENT(SandboxContactDepth, engine::Component)

 public:
  /// The deepest overlap seen so far, metres.
  float GetDeepest() const { return m_deepest; }

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 private:
  void Record(const engine::Collision& collision);

  float m_deepest = 0.0f;
};

}  // namespace pratfall
