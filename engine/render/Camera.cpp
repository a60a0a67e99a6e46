/*
 * Keeps track of enabled cameras and converts points between world, viewport and screen space.
 * Enabling or disabling a camera updates a shared list, which the static lookups read. World
 * points go through the view and projection matrices to viewport fractions, then to pixels; the
 * way back rebuilds the eye-space point from the field of view or orthographic size. Both
 * directions take their size from the target texture, or else the screen, so they agree as long as
 * the target stays the same.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenState.h"
#include "engine/scene/EnabledList.h"

namespace engine {

namespace {

// A function-local static is built on first call, so the list exists whenever the first camera
// enables itself.
EnabledList<Camera>& CameraEnabledList() {
  static EnabledList<Camera> cameras;
  return cameras;
}
}  // namespace

PF_DEFINE_COMPONENT(Camera) {
  type.Field("m_fieldOfView", &Camera::m_fieldOfView);
  type.Field("m_nearClipPlane", &Camera::m_nearClipPlane);
  type.Field("m_farClipPlane", &Camera::m_farClipPlane);
  type.Field("m_orthographic", &Camera::m_orthographic);
  type.Field("m_orthographicSize", &Camera::m_orthographicSize);
  type.Field("m_clearFlags", &Camera::m_clearFlags);
  type.Field("m_backgroundColor", &Camera::m_backgroundColor);
  type.Field("m_depth", &Camera::m_depth);
  type.Field("m_cullingMask", &Camera::m_cullingMask);
  type.Field("m_targetTexture", &Camera::m_targetTexture);
}

Camera* Camera::Main() {
  for (Camera* camera : CameraEnabledList().Items()) {
    if (camera->IsActiveAndEnabled() && camera->GetGameObject().CompareTag("MainCamera")) {
      return camera;
    }
  }
  return nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
  // Works on a copy: filtering and sorting the list itself would lose the enable order that Main()
  // relies on.
  std::vector<Camera*> out = CameraEnabledList().Items();
  std::erase_if(out, [](const Camera* camera) { return !camera->IsActiveAndEnabled(); });
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->m_depth < b->m_depth; });
  return out;
}

void Camera::OnEnable() {
  CameraEnabledList().Add(this);
}

void Camera::OnDisable() {
  CameraEnabledList().Remove(this);
}

// At 180 degrees the tangent of the half angle has no finite value, and at 0 the view has no
// height; a request for 200 becomes 179.
void Camera::SetFieldOfView(float degrees) {
  m_fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
}

int Camera::PixelWidth() const {
  if (m_targetTexture) {
    return m_targetTexture->Width();
  }
  const ScreenState* screen = Screen::TryState();
  // Without a screen state the size is 1280 x 720, so Aspect() still gives about 1.78. Keep this
  // fallback paired with the one in PixelHeight().
  return screen != nullptr ? screen->width : 1280;
}

int Camera::PixelHeight() const {
  if (m_targetTexture) {
    return m_targetTexture->Height();
  }
  const ScreenState* screen = Screen::TryState();
  return screen != nullptr ? screen->height : 720;
}

float Camera::Aspect() const {
  return static_cast<float>(PixelWidth()) / static_cast<float>(std::max(1, PixelHeight()));
}

Matrix4x4 Camera::GetWorldToCameraMatrix() const {
  const Transform& t = GetTransform();
  // Scale is ignored (as the commercial engine does for views); z is flipped into the OpenGL
  // convention, where the camera looks along -z.
  Matrix4x4 worldToLocal = Matrix4x4::TRS(t.GetPosition(), t.GetRotation(), Vector3::One()).Inverse();
  // The flip applies after worldToLocal: a point 5 m ahead has local z 5 and eye z -5, which is
  // why WorldToViewportPoint negates eye.z.
  return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * worldToLocal;
}

Matrix4x4 Camera::GetProjectionMatrix() const {
  const float aspect = Aspect();
  if (m_orthographic) {
    // The size is half the height, so size 5 at aspect 1.78 shows 10 m by about 17.8 m.
    return Matrix4x4::Ortho(-m_orthographicSize * aspect, m_orthographicSize * aspect, -m_orthographicSize,
                            m_orthographicSize, m_nearClipPlane, m_farClipPlane);
  }
  return Matrix4x4::Perspective(m_fieldOfView, aspect, m_nearClipPlane, m_farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 eye = GetWorldToCameraMatrix().MultiplyPoint3x4(world);
  const Vector4 clip = GetProjectionMatrix() * Vector4(eye, 1.0f);
  // Under perspective, w is 0 for a point in the plane of the eye; the tiny substitute avoids
  // dividing by zero.
  const float w = clip.w != 0.0f ? clip.w : 1e-20f;
  // Maps -1..1 to 0..1. The z returned is the distance ahead, not the projected depth, because
  // ViewportToWorldPoint needs that distance to undo the conversion.
  return Vector3(clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, -eye.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  const float nx = viewport.x * 2.0f - 1.0f;
  const float ny = viewport.y * 2.0f - 1.0f;
  const float depth = viewport.z;
  float halfHeight = m_orthographicSize;
  if (!m_orthographic) {
    // Half the view's height grows with distance: at 60 degrees and depth 10 it is about 5.77, so
    // viewport y 1 lands 5.77 m above the axis and y 0.5 on it.
    halfHeight = depth * std::tan(m_fieldOfView * Mathf::Deg2Rad * 0.5f);
  }
  const Vector3 eye(nx * halfHeight * Aspect(), ny * halfHeight, -depth);
  return GetCameraToWorldMatrix().MultiplyPoint3x4(eye);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  return Vector3(screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()),
                 screen.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  return Vector3(viewport.x * static_cast<float>(PixelWidth()),
                 viewport.y * static_cast<float>(PixelHeight()), viewport.z);
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  // The z passed in is ignored; the ray starts on the near plane. Orthographic rays all run
  // parallel to forward, while perspective rays fan out from the eye.
  const Vector3 nearPoint = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, m_nearClipPlane));
  if (m_orthographic) {
    return Ray(nearPoint, GetTransform().Forward());
  }
  return Ray(nearPoint, nearPoint - GetTransform().GetPosition());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
