/*
 * Answers which objects clip their descendants, and where, so that drawing and pointer tests
 * follow the same rules. ClipsChildren is the common test: the draw walk uses it going down the
 * tree, and IsInsideClipping uses it going up from an object. A null camera means that world x and
 * y are already screen pixels.
 */
#include "engine/ui/UiClipping.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool UiClipping::ClipsChildren(const GameObject& object) {
  const Mask* mask = object.GetComponent<Mask>();
  if (mask != nullptr && mask->IsEnabled()) {
    return true;
  }
  const RectMask2D* rectMask = object.GetComponent<RectMask2D>();
  return rectMask != nullptr && rectMask->IsEnabled();
}

bool UiClipping::HidesOwnGraphic(const GameObject& object) {
  const Mask* mask = object.GetComponent<Mask>();
  return mask != nullptr && mask->IsEnabled() && !mask->GetShowMaskGraphic();
}

const Camera* UiClipping::EventCamera(const Canvas& canvas) {
  switch (canvas.GetRenderMode()) {
    case RenderMode::ScreenSpaceCamera:
      return canvas.GetWorldCamera();
    case RenderMode::WorldSpace:
      return canvas.GetWorldCamera() != nullptr ? canvas.GetWorldCamera() : Camera::Main();
    case RenderMode::ScreenSpaceOverlay:
    default:
      return nullptr;
  }
}

Rect UiClipping::ScreenBounds(const RectTransform& rect, const Camera* camera) {
  const std::array<Vector3, 4> world = rect.GetWorldCorners();
  // Starts inverted, so that the first corner replaces both limits. A square of side 100 turned by
  // 45 degrees gives a box about 141 wide.
  Vector2 lo(1e30f, 1e30f);
  Vector2 hi(-1e30f, -1e30f);
  for (const Vector3& corner : world) {
    const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
    lo = Vector2(std::min(lo.x, p.x), std::min(lo.y, p.y));
    hi = Vector2(std::max(hi.x, p.x), std::max(hi.y, p.y));
  }
  return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

bool UiClipping::IsInsideClipping(const GameObject& object, const GameObject& root, Vector2 screenPoint,
                                  const Camera* camera) {
  // The climb below begins at the parent, so starting from the root would pass it and test objects
  // outside the tree.
  if (&object == &root) {
    return true;
  }
  for (const Transform* t = object.GetTransform().GetParent(); t != nullptr; t = t->GetParent()) {
    const GameObject& above = t->GetGameObject();
    if (ClipsChildren(above)) {
      const auto* rect = dynamic_cast<const RectTransform*>(t);
      // A clipping object without a RectTransform has no rectangle to test and excludes nothing.
      if (rect != nullptr &&
          !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera)) {
        return false;
      }
    }
    // Checked after the clip test, so that the root's own mask counts too.
    if (&above == &root) {
      break;
    }
  }
  return true;
}

}  // namespace engine
