#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
}

namespace helperkit {

/// Makes its object's rigid body fall harder: each physics step it adds a weight of
/// `m_gravity` m/s² times the body's mass, straight down, on top of the world's gravity (so
/// every body falls `m_gravity` m/s² faster, whatever its mass).
class ExtraGravity : public engine::Component {
  PF_COMPONENT(ExtraGravity, engine::Component)

 public:
  /// Extra downward acceleration, m/s².
  float m_gravity = 10.0f;

  void Awake() override;
  void FixedUpdate() override;

 private:
  engine::Ref<engine::Rigidbody> m_rigidbody;
};

}  // namespace helperkit
