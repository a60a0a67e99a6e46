#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "helper_kit/Timer.h"

namespace helperkit {
class Spline3DMovement;
}

namespace game {

/// Holds the spline mover on its object still until the attempt starts, then ramps its speed
/// from 0 to the mover's authored `m_defaultSpeed` over `m_timeUntilMaxSpeed` seconds of game
/// time, so a platform or hammer starts from the same place for every attempt however long the
/// player looks first. Without a level session it ramps up at once. Main thread only.
class SplineMovingObject : public engine::Component {
  PF_COMPONENT(SplineMovingObject, engine::Component)

 public:
  /// Seconds of play until full speed.
  float m_timeUntilMaxSpeed = 3.0f;

  /// The full speed, taken from the mover at start.
  float MaxSpeed() const { return m_maxSpeed; }

  void Start() override;
  void Update() override;

 private:
  engine::Ref<helperkit::Spline3DMovement> m_splineMovement;
  helperkit::Timer m_timer;
  float m_maxSpeed = 0.0f;
};

}  // namespace game
