#include "helper_kit/ui/SwipeTrail.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace helperkit {

PF_DEFINE_COMPONENT(SwipeTrail) {}

void SwipeTrail::Start() {
  m_particleSystem = GetComponent<engine::ParticleSystem>();
}

void SwipeTrail::Update() {
  engine::ParticleSystem* particles = m_particleSystem.Get();
  if (particles == nullptr || !particles->IsAlive()) {
    engine::Destroy(&GetGameObject());
    return;
  }
  if (m_done) {
    return;
  }
  if (!engine::Input::GetMouseButton(0)) {
    m_done = true;
    particles->Stop();  // the trail fades out with its last particles
    return;
  }
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) {
    return;
  }
  // The plane faces the camera (normal = its backward axis) at distance 1 from the origin:
  // dot(forward, p) = 1.
  const engine::Ray ray = camera->ScreenPointToRay(engine::Input::MousePosition());
  const engine::Vector3 forward = camera->GetTransform().Forward();
  const float along = engine::Vector3::Dot(forward, ray.direction);
  engine::Vector3 position;
  if (std::fabs(along) > 1e-6f) {
    const float distance = (1.0f - engine::Vector3::Dot(forward, ray.origin)) / along;
    if (distance >= 0.0f) {
      position = ray.GetPoint(distance);
    }
  }
  GetTransform().SetPosition(position);
}

}  // namespace helperkit
