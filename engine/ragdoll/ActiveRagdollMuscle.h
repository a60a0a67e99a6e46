#pragma once

#include "engine/content/Reflect.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;

/// One body an ActiveRagdoll moves: the body's joint to its parent (the first ConfigurableJoint
/// on the body's object) is driven back to the idle pose, and the body itself is pulled towards
/// where the pose puts it. A body without such a joint (the root body) is only pulled.
struct ActiveRagdollMuscle {
  PF_RECORD(ActiveRagdollMuscle)

 public:
  Ref<Rigidbody> m_body;
  /// Multiplies the controller's drive strength for this joint (0: no drive).
  float m_muscleStrength = 1.0f;
  /// Multiplies the controller's pull for this body (0: not pulled).
  float m_pinStrength = 1.0f;
};

}  // namespace engine
