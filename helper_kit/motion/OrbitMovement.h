#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace helperkit {

/// Circles its object about `m_pivot`'s position, turning about `m_rotationAxis` (world) at
/// `m_speed` degrees per second of game time (or unscaled time). Without a pivot it stays put.
/// Main thread only.
class OrbitMovement : public engine::Component {
  PF_COMPONENT(OrbitMovement, engine::Component)

 public:
  engine::Ref<engine::Transform> m_pivot;
  engine::Vector3 m_rotationAxis = engine::Vector3::Up();
  /// Degrees per second.
  float m_speed = 50.0f;
  bool m_unscaledTime = false;

  void Update() override;
};

}  // namespace helperkit
