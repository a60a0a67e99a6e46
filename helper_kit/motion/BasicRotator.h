#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace helperkit {

/// Turns its object at a steady rate: `m_anglesPerSecond` x `m_speed` degrees per second about
/// its own axes or the world's. Per frame on game time (or unscaled time), or per physics step
/// on the step length with `m_useFixedUpdate`. Main thread only.
class BasicRotator : public engine::Component {
  PF_COMPONENT(BasicRotator, engine::Component)

 public:
  /// Degrees per second about x, y and z.
  engine::Vector3 m_anglesPerSecond = engine::Vector3(0.0f, 90.0f, 0.0f);
  float m_speed = 1.0f;
  engine::Space m_space = engine::Space::Self;
  /// Per frame on unscaled time (keeps turning while the game is paused).
  bool m_useUnscaledTime = false;
  /// Turn each physics step instead of each frame.
  bool m_useFixedUpdate = false;

  void Update() override;
  void FixedUpdate() override;

 private:
  void Turn(float dt);
};

}  // namespace helperkit
