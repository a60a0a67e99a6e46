#include "helper_kit/effects/MeshFader.h"

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(MeshFader) {
  type.Field("fadeOut", &MeshFader::fadeOut);
}

void MeshFader::Update() {
  engine::Renderer* renderer = GetComponent<engine::Renderer>();
  if (!fadeOut) {
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (body == nullptr) {
      return;
    }
    // A shard resting on its point can rock by a hair for ever without the physics putting it
    // to sleep: slower than the sleep thresholds for as long as sleep takes counts as rest too.
    const bool still = body->GetVelocity().SqrMagnitude() < kRestSpeed * kRestSpeed &&
                       body->GetAngularVelocity().SqrMagnitude() < kRestSpeed * kRestSpeed;
    m_stillSeconds = still ? m_stillSeconds + engine::Time::DeltaTime() : 0.0f;
    if (!body->IsSleeping() && m_stillSeconds < kRestSeconds) {
      return;
    }
    fadeOut = true;
    m_faded = 0.0f;
    if (engine::Material* material = renderer != nullptr ? renderer->GetMaterial() : nullptr) {
      // Alpha shows only through the see-through shader.
      material->SetShader(engine::MaterialShader::Transparent);
      m_startColor = material->GetColor();
    }
  } else {
    m_faded += engine::Time::DeltaTime();
  }
  if (engine::Material* material = renderer != nullptr ? renderer->GetMaterial() : nullptr) {
    engine::Color color = m_startColor;
    color.a = m_startColor.a * (1.0f - engine::Mathf::Clamp01(m_faded / kFadeSeconds));
    material->SetColor(color);
  }
  if (m_faded >= kFadeSeconds) {
    engine::Destroy(&GetGameObject());
  }
}

}  // namespace helperkit
