/*
 * Drives a vehicle body by acceleration and tilts its meshes to match. Each physics step reads the
 * input on the same object, combines it with drag and extra gravity, then derives the lean from
 * the angle between the vehicle's facing and its travel. Nothing moves or leans while the level
 * waits to start.
 */
#include "game/VehicleMovement.h"

#include <cstddef>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "game/IVehicleInput.h"
#include "game/LevelManager.h"
#include "helper_kit/KitAssert.h"

namespace game {

PF_DEFINE_COMPONENT(VehicleMovement) {
  type.Field("m_accelerationForward", &VehicleMovement::m_accelerationForward);
  type.Field("m_accelerationHorizontal", &VehicleMovement::m_accelerationHorizontal);
  type.Field("m_drag", &VehicleMovement::m_drag);
  type.Field("m_extraGravity", &VehicleMovement::m_extraGravity);
  type.Field("m_leaningScale", &VehicleMovement::m_leaningScale);
  type.Field("m_meshes", &VehicleMovement::m_meshes);
  type.Field("m_maxLeaningAngles", &VehicleMovement::m_maxLeaningAngles);
}

void VehicleMovement::Awake() {
  m_input = GetComponent<IVehicleInput>();
  m_rigidbody = GetComponent<engine::Rigidbody>();
  m_level = LevelManager::Instance();
  // Both references are tested again where they are used: without an input the vehicle still gets
  // drag and extra gravity, without a body the physics step does nothing.
  helperkit::KitAssert::Check(m_input.Get() != nullptr, "m_input");
  helperkit::KitAssert::Check(m_rigidbody.Get() != nullptr, "m_rigidbody");
}

engine::Vector3 VehicleMovement::Velocity() const {
  const engine::Rigidbody* body = m_rigidbody.Get();
  return body != nullptr ? body->GetVelocity() : engine::Vector3::Zero();
}

float VehicleMovement::CurrentSpeedXZ() const {
  const engine::Vector3 v = Velocity();
  // Vertical speed is left out, so falling does not count: a velocity of (3, -10, 4) gives 5.
  return engine::Vector3(v.x, 0.0f, v.z).Magnitude();
}

void VehicleMovement::AddKnockBackForce(const engine::Vector3& force) {
  if (engine::Rigidbody* body = m_rigidbody.Get()) {
    body->AddForce(force, engine::ForceMode::Impulse);
  }
}

float VehicleMovement::GetLeaningPercentage() const {
  const engine::Vector3 forward = GetTransform().Forward();
  const engine::Vector2 f(forward.x, forward.z);
  const engine::Vector3 v = Velocity();
  const engine::Vector2 m(v.x, v.z);
  // Below 0.1 m/s the direction of travel means little, so the neutral middle value is returned.
  if (m.SqrMagnitude() < 0.01f) {
    return 0.5f;
  }
  const float a = engine::Vector2::SignedAngle(f, m);
  // Maps the signed angle to 0..1 with 0.5 as straight ahead: 45 degrees at a scale of 2 gives
  // 0.5, which becomes 0.75.
  return (engine::Mathf::Clamp(a / 180.0f * m_leaningScale, -1.0f, 1.0f) + 1.0f) * 0.5f;
}

void VehicleMovement::FixedUpdate() {
  const LevelManager* level = m_level.Get();
  engine::Rigidbody* body = m_rigidbody.Get();
  if (level == nullptr || level->State() == LevelState::WaitingToStart || body == nullptr) {
    return;
  }
  IVehicleInput* input = m_input.Get();
  const engine::Vector2 in = input != nullptr ? input->GetInputVector() : engine::Vector2::Zero();
  const engine::Vector3 v = body->GetVelocity();
  // Steering and throttle act along the world x and z axes, not the vehicle's own. Drag grows with
  // speed and so sets the top speed: a forward acceleration of 10 with a drag of 0.5 balances at
  // 20.
  const engine::Vector3 acceleration(in.x * m_accelerationHorizontal - v.x * m_drag, -m_extraGravity,
                                     in.y * m_accelerationForward - v.z * m_drag);
  body->AddForce(acceleration, engine::ForceMode::Acceleration);

  const float p = GetLeaningPercentage();
  for (size_t i = 0; i < m_meshes.size(); ++i) {
    engine::Transform* mesh = m_meshes[i].Get();
    if (mesh == nullptr) {
      continue;
    }
    // A mesh without an authored maximum would read past the list: it stays upright instead.
    const float maxLean = i < m_maxLeaningAngles.size() ? m_maxLeaningAngles[i] : 0.0f;
    const engine::Vector3 euler = mesh->GetLocalEulerAngles();
    // Only the roll is replaced. With a maximum of 20, a value of 0.5 is upright and 0.75 gives
    // -10 degrees.
    mesh->SetLocalEulerAngles(engine::Vector3(euler.x, euler.y, engine::Mathf::Lerp(maxLean, -maxLean, p)));
  }
}

}  // namespace game
