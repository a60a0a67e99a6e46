/*
 * Keeps the enabled canvases in one shared list and fits each screen-mode root to the screen.
 * RootCanvases() filters and sorts a copy of that list, which OnEnable and OnDisable maintain.
 * UpdateLayout() settles the scale factor first, then sizes the root rectangle in canvas units and
 * places it, and only then lays out the tree below. Nested and world-space canvases keep their own
 * placement and go straight to the layout step.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/platform/ScreenState.h"
#include "engine/render/Camera.h"
#include "engine/scene/EnabledList.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Built on first call, so it exists before any canvas registers, whatever the order of static
// initialisation.
EnabledList<Canvas>& CanvasEnabledList() {
  static EnabledList<Canvas> canvases;
  return canvases;
}
}  // namespace

PF_DEFINE_COMPONENT(Canvas) {
  type.Field("m_renderMode", &Canvas::m_renderMode);
  type.Field("m_sortingOrder", &Canvas::m_sortingOrder);
  type.Field("m_worldCamera", &Canvas::m_worldCamera);
  type.Field("m_planeDistance", &Canvas::m_planeDistance);
}

std::vector<Canvas*> Canvas::RootCanvases() {
  std::vector<Canvas*> out = CanvasEnabledList().Items();
  std::erase_if(
      out, [](const Canvas* canvas) { return !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas(); });
  // Stability matters: canvases with equal sorting orders keep their order from the enabled list.
  std::stable_sort(out.begin(), out.end(),
                   [](const Canvas* a, const Canvas* b) { return a->m_sortingOrder < b->m_sortingOrder; });
  return out;
}

Camera* Canvas::GetWorldCamera() const {
  return m_worldCamera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
  m_worldCamera = camera;
}

bool Canvas::IsRootCanvas() const {
  // Disabled or inactive canvases above are passed over, so a nested canvas becomes a root while
  // those above it are off.
  for (Transform* t = GetTransform().GetParent(); t != nullptr; t = t->GetParent()) {
    const Canvas* above = t->GetGameObject().GetComponent<Canvas>();
    if (above != nullptr && above->IsActiveAndEnabled()) {
      return false;
    }
  }
  return true;
}

RectTransform* Canvas::GetRectTransform() const {
  return dynamic_cast<RectTransform*>(&GetTransform());
}

void Canvas::SetScaleFactor(float factor) {
  // UpdateLayout() divides by this factor, so zero, negative, infinite and NaN values all become
  // 1.
  m_scaleFactor = factor > 0.0f && std::isfinite(factor) ? factor : 1.0f;
}

void Canvas::Awake() {
  UpdateLayout();
}

void Canvas::OnEnable() {
  CanvasEnabledList().Add(this);
}

void Canvas::OnDisable() {
  CanvasEnabledList().Remove(this);
}

void Canvas::UpdateLayout() {
  RectTransform* rect = GetRectTransform();
  if (rect == nullptr) {
    return;
  }
  if (IsRootCanvas() && m_renderMode != RenderMode::WorldSpace) {
    const ScreenState* screen = Screen::TryState();
    const float w = screen != nullptr ? static_cast<float>(screen->width) : 1280.0f;
    const float h = screen != nullptr ? static_cast<float>(screen->height) : 720.0f;
    const float dpi = screen != nullptr ? screen->dpi : 96.0f;
    // Must run before the factor is read below; without a scaler the last factor set stays in
    // force.
    if (const CanvasScaler* scaler = GetComponent<CanvasScaler>()) {
      SetScaleFactor(scaler->ComputeScaleFactor(Vector2(w, h), dpi));
    }
    const float s = m_scaleFactor;
    const Camera* camera = m_worldCamera.Get();
    // The root rectangle spans the screen in canvas units, its pivot in the middle.
    Vector2 size(w / s, h / s);
    // Anchors split horizontally would make the size delta relative to the parent, so they force a
    // reset even when the size matches.
    if (rect->GetSizeDelta().x != size.x || rect->GetSizeDelta().y != size.y ||
        rect->GetAnchorMin().x != rect->GetAnchorMax().x) {
      rect->SetAnchorMin(Vector2(0.5f, 0.5f));
      rect->SetAnchorMax(Vector2(0.5f, 0.5f));
      rect->SetPivot(Vector2(0.5f, 0.5f));
      rect->SetSizeDelta(size);
    }
    if (m_renderMode == RenderMode::ScreenSpaceCamera && camera != nullptr) {
      // A plane filling the camera's view: one canvas unit is (visible height / h) * s metres.
      const float d = m_planeDistance;
      const float visibleHeight = camera->GetOrthographic()
                                      ? 2.0f * camera->GetOrthographicSize()
                                      : 2.0f * d * std::tan(camera->GetFieldOfView() * Mathf::Deg2Rad * 0.5f);
      // With orthographic size 5, h = 1080 and s = 2, a unit is 10 / 1080 * 2 = 0.0185, and the
      // 540-unit height spans the visible 10.
      const float unit = visibleHeight / h * s;
      const Transform& ct = camera->GetTransform();
      rect->SetPosition(ct.GetPosition() + ct.Forward() * d);
      rect->SetRotation(ct.GetRotation());
      rect->SetLocalScale(Vector3(unit, unit, unit));
    } else {
      // Also reached in camera mode without a camera. World coordinates equal screen pixels here:
      // at 1920 wide and s = 2, 960 units scaled by 2 span 0 to 1920.
      rect->SetPosition(Vector3(w * 0.5f, h * 0.5f, 0.0f));
      rect->SetRotation(Quaternion::Identity());
      rect->SetLocalScale(Vector3(s, s, s));
    }
  }
  rect->ApplyLayout();
  LayoutRebuilder::RebuildIfNeeded(*rect);
}

}  // namespace engine
