/*
 * Poses an object relative to the main camera. Start and LateUpdate both lead to UpdateBillboard,
 * which other code can also call directly. It moves the object first and turns it second, since
 * the full billboard aims from the position it ends up at. The sprite way wins over the full one
 * when both flags are set.
 */
#include "helper_kit/effects/BillboardRotator.h"

#include "engine/content/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace helperkit {

using engine::Quaternion;
using engine::Vector3;

PF_DEFINE_COMPONENT(BillboardRotator) {
  type.Field("m_slider", &BillboardRotator::m_slider);
  type.Field("m_autoUpdate", &BillboardRotator::m_autoUpdate);
  type.Field("m_invertForward", &BillboardRotator::m_invertForward);
  type.Field("m_fullBillboard", &BillboardRotator::m_fullBillboard);
  type.Field("m_spriteBillboard", &BillboardRotator::m_spriteBillboard);
  type.Field("m_setPositionCloseToCamera", &BillboardRotator::m_setPositionCloseToCamera);
  type.Field("m_localEulerRotation", &BillboardRotator::m_localEulerRotation);
}

void BillboardRotator::Start() {
  if (m_autoUpdate) {
    UpdateBillboard();
  }
}

void BillboardRotator::LateUpdate() {
  if (m_autoUpdate) {
    UpdateBillboard();
  }
}

void BillboardRotator::UpdateBillboard() {
  const engine::Camera* camera = engine::Camera::Main();
  if (camera == nullptr) {
    return;
  }
  engine::Transform& own = GetTransform();
  const engine::Transform& view = camera->GetTransform();
  const Vector3 cameraForward = view.Forward();
  const engine::Transform* parent = own.GetParent();
  if (m_setPositionCloseToCamera) {
    // Going back to the parent first keeps the offset constant; otherwise each frame would step
    // from the last result and creep towards the camera.
    if (m_autoUpdate && parent != nullptr) {
      own.SetPosition(parent->GetPosition());
    }
    own.SetPosition(own.GetPosition() - cameraForward * m_slider);
  }
  if (m_spriteBillboard) {
    const Vector3 parentForward = parent != nullptr ? parent->Forward() : own.Forward();
    Vector3 up = Vector3::ProjectOnPlane(parentForward, cameraForward);
    // A parent looking straight along the view axis projects to almost nothing, which gives no
    // usable up direction, so the camera's up stands in.
    if (up.SqrMagnitude() < 1e-8f) {
      up = view.Up();
    }
    own.SetRotation(Quaternion::LookRotation(-cameraForward, up));
    return;
  }
  if (m_fullBillboard) {
    own.LookAt(view.GetPosition());
    if (m_invertForward) {
      own.Rotate(Vector3(0.0f, 180.0f, 0.0f), engine::Space::Self);
    }
    return;
  }
  own.SetRotation(Quaternion::LookRotation(m_invertForward ? cameraForward : -cameraForward, view.Up()));
  own.Rotate(m_localEulerRotation, engine::Space::Self);
}

}  // namespace helperkit
