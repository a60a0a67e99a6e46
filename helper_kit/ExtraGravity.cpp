/*
 * Adds a downward force on each physics step, scaled by the body's mass so that heavy and light
 * bodies gain the same acceleration; without a Rigidbody it does nothing.
 */
#include "helper_kit/ExtraGravity.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Rigidbody.h"

namespace helperkit {

PF_DEFINE_COMPONENT(ExtraGravity) {
  type.Field("m_gravity", &ExtraGravity::m_gravity);
}

void ExtraGravity::Awake() {
  m_rigidbody = GetComponent<engine::Rigidbody>();
}

void ExtraGravity::FixedUpdate() {
  if (engine::Rigidbody* body = m_rigidbody.Get()) {
    body->AddForce(engine::Vector3::Down() * (m_gravity * body->GetMass()), engine::ForceMode::Force);
  }
}

}  // namespace helperkit
