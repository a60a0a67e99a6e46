/*
 * Follows the viewpoint selected by m_targetIndex. Start snaps to it, StartTransition only changes
 * the index, and LateUpdate does the moving and refreshes HasReachedTarget. The three damping
 * rates persist between frames, so a switch in mid-move carries on from the current motion.
 */
#include "helper_kit/CameraTransitionSmooth.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "helper_kit/QuaternionUtil.h"

namespace helperkit {

PF_DEFINE_COMPONENT(CameraTransitionSmooth) {
  type.Field("m_targets", &CameraTransitionSmooth::m_targets);
  type.Field("m_smoothTime", &CameraTransitionSmooth::m_smoothTime);
  type.Field("m_initialTargetIndex", &CameraTransitionSmooth::m_initialTargetIndex);
  type.Field("m_epsilonPosition", &CameraTransitionSmooth::m_epsilonPosition);
  type.Field("m_epsilonRotation", &CameraTransitionSmooth::m_epsilonRotation);
  type.Field("m_epsilonFov", &CameraTransitionSmooth::m_epsilonFov);
}

// The absolute value is taken because a quaternion and its negative are the same rotation, and the
// cap at 1 keeps acos from returning NaN. For a quarter turn the dot is 0.7071, acos gives 45
// degrees and doubling gives 90. The cut-off below reports angles under about 0.16 degrees as 0.
float CameraTransitionSmooth::AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
  const float dot = std::min(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f);
  // Rounding leaves equal rotations a hair below 1, which acos would turn into a visible angle.
  return dot > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(dot) * engine::Mathf::Rad2Deg;
}

void CameraTransitionSmooth::Awake() {
  m_transform = &GetTransform();
  m_camera = GetComponent<engine::Camera>();
  HasReachedTarget = false;
}

// Null stands for an empty list, an index outside it or an entry that resolves to nothing; Start
// and LateUpdate then leave the camera alone.
engine::Transform* CameraTransitionSmooth::Target() const {
  if (m_targetIndex < 0 || m_targetIndex >= static_cast<int>(m_targets.size())) {
    return nullptr;
  }
  return m_targets[static_cast<size_t>(m_targetIndex)].Get();
}

void CameraTransitionSmooth::Start() {
  // Taken unchecked, since Target does the range check. The field of view is not snapped here; it
  // eases from the camera's own value.
  m_targetIndex = m_initialTargetIndex;
  if (engine::Transform* target = Target()) {
    GetTransform().SetPosition(target->GetPosition());
    GetTransform().SetRotation(target->GetRotation());
  }
}

void CameraTransitionSmooth::StartTransition(int targetIndex) {
  if (targetIndex == m_targetIndex || targetIndex < 0 || targetIndex >= static_cast<int>(m_targets.size())) {
    return;
  }
  m_targetIndex = targetIndex;
  HasReachedTarget = false;
}

void CameraTransitionSmooth::LateUpdate() {
  engine::Transform* target = Target();
  engine::Transform* transform = m_transform.Get();
  if (target == nullptr || transform == nullptr) {
    return;
  }
  const float dt = engine::Time::DeltaTime();
  transform->SetPosition(engine::Vector3::SmoothDamp(transform->GetPosition(), target->GetPosition(),
                                                     m_velocity, m_smoothTime, engine::Mathf::Infinity, dt));
  transform->SetRotation(
      QuaternionUtil::SmoothDamp(transform->GetRotation(), target->GetRotation(), m_deriv, m_smoothTime, dt));
  const engine::Camera* targetCamera = target->GetGameObject().GetComponent<engine::Camera>();
  engine::Camera* camera = m_camera.Get();
  // Stays true when either side has no camera, so a viewpoint without one can still count as
  // reached.
  bool fovReached = true;
  if (targetCamera != nullptr && camera != nullptr) {
    camera->SetFieldOfView(engine::Mathf::SmoothDamp(camera->GetFieldOfView(), targetCamera->GetFieldOfView(),
                                                     m_fovVelocity, m_smoothTime, engine::Mathf::Infinity,
                                                     dt));
    fovReached = std::fabs(camera->GetFieldOfView() - targetCamera->GetFieldOfView()) < m_epsilonFov;
  }
  // Worked out anew each frame from the viewpoint's present pose, so it can turn false again if
  // the viewpoint moves. The position limit is squared: 0.001 is about 3 cm.
  HasReachedTarget = (transform->GetPosition() - target->GetPosition()).SqrMagnitude() < m_epsilonPosition &&
                     AngleBetween(transform->GetRotation(), target->GetRotation()) < m_epsilonRotation &&
                     fovReached;
}

}  // namespace helperkit
