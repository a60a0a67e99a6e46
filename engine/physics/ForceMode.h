#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"

namespace engine {

/// How a force or torque added to a rigid body changes its velocity at the next physics step
/// (dt is the step length, m the mass, I the inertia tensor):
/// - Force: a continuous force in newtons, velocity += F * dt / m;
/// - Acceleration: velocity += a * dt, whatever the mass;
/// - Impulse: an instant impulse in newton-seconds, velocity += J / m;
/// - VelocityChange: velocity += v, whatever the mass.
/// Torques work the same with the inertia tensor in place of the mass.
enum class ForceMode : int32_t { Force = 0, Acceleration = 5, Impulse = 1, VelocityChange = 2 };
PF_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

}  // namespace engine
