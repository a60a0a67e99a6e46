/*
 * Maps between world and screen points by casting a ray through the screen point onto the
 * rectangle's plane. Each test builds on the one before: containment needs the local point, which
 * needs the world point. A null camera means world x and y are screen pixels already. Output
 * points are written only when the function returns true.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/math/Ray.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& world) {
  if (camera == nullptr) {
    return Vector2(world.x, world.y);
  }
  const Vector3 s = camera->WorldToScreenPoint(world);
  return Vector2(s.x, s.y);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  // Overlay canvases are looked at straight along +z from in front of everything.
  const Ray ray = camera != nullptr ? camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f))
                                    : Ray(Vector3(screenPoint.x, screenPoint.y, -1.0e5f), Vector3::Forward());
  const Vector3 normal = rect.Forward();
  const float denominator = Vector3::Dot(ray.direction, normal);
  // The plane is seen edge-on, so there is no single crossing point and the division below would
  // blow up.
  if (std::abs(denominator) < 1e-8f) {
    return false;
  }
  const float t = Vector3::Dot(rect.GetPosition() - ray.origin, normal) / denominator;
  // The plane lies behind the ray's start.
  if (t < 0.0f) {
    return false;
  }
  worldPoint = ray.GetPoint(t);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) {
    return false;
  }
  const Vector3 local = rect.InverseTransformPoint(world);
  localPoint = Vector2(local.x, local.y);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  // The local point may lie anywhere on the plane; it is relative to the pivot, as GetRect is, so
  // the two compare directly.
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) &&
         rect.GetRect().Contains(local);
}

}  // namespace engine
