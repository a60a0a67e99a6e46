#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace game {

/// Base of the inputs that drive a vehicle (VehicleMovement reads the one on its object each
/// physics step). The base gives no input. Main thread only.
class IVehicleInput : public engine::Component {
  PF_COMPONENT(IVehicleInput, engine::Component)

 public:
  /// x = steering (pixels of drag in this step for the player's input), y = throttle (0 to 1).
  virtual engine::Vector2 GetInputVector() { return engine::Vector2::Zero(); }
};

}  // namespace game
