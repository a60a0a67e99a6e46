/*
 * Draws a bent line in world space from the press point to the current pointer. Start() fetches
 * the line renderer and the main camera once, and Update() sets the points through
 * PointerInFront().
 */
#include "helper_kit/ui/UIJoystickLineRenderer.h"

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIJoystickLineRenderer) {
  type.Field("m_cameraOffsetScale", &UIJoystickLineRenderer::m_cameraOffsetScale);
  type.Field("m_offset", &UIJoystickLineRenderer::m_offset);
}

void UIJoystickLineRenderer::Start() {
  m_lineRenderer = GetComponent<engine::LineRenderer>();
  if (engine::LineRenderer* line = m_lineRenderer.Get()) {
    // The points are computed in world coordinates, and the count must be 3 before Update() writes
    // indices 0 to 2.
    line->SetUseWorldSpace(true);
    line->SetPositionCount(3);
  }
  m_camera = engine::Camera::Main();
}

// Depth adds up along the camera's forward axis: a near plane at 0.3 and an offset scale of 10 put
// the point 10.3 in front.
engine::Vector3 UIJoystickLineRenderer::PointerInFront(const engine::Camera& camera) const {
  const engine::Vector3 pointer = engine::Input::MousePosition();
  // The pointer on the near plane, carried forward so the line floats in front of the scene.
  const engine::Vector3 onPlane =
      camera.ScreenToWorldPoint(engine::Vector3(pointer.x, pointer.y, camera.GetNearClipPlane()));
  return onPlane + camera.GetTransform().Forward() * m_cameraOffsetScale;
}

void UIJoystickLineRenderer::Update() {
  engine::LineRenderer* line = m_lineRenderer.Get();
  const engine::Camera* camera = m_camera.Get();
  if (engine::Time::TimeScale() == 0.0f || line == nullptr || camera == nullptr) {
    return;
  }
  if (engine::Input::GetMouseButtonDown(0)) {
    line->SetEnabled(true);
    m_startPoint = PointerInFront(*camera);
    line->SetPosition(0, m_startPoint);
    line->SetPosition(1, m_startPoint + m_offset);
  }
  // Also true in the frame of the press, so point 2 is set together with the first two and no old
  // end point shows.
  if (engine::Input::GetMouseButton(0)) {
    m_endPoint = PointerInFront(*camera);
    line->SetPosition(2, m_endPoint);
  } else if (engine::Input::GetMouseButtonUp(0)) {
    line->SetEnabled(false);
  }
}

}  // namespace helperkit
