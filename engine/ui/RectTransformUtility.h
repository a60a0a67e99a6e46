#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera;
class RectTransform;

/// Conversions between screen points and UI rectangles. A null camera stands for a screen
/// overlay canvas, whose world units are screen pixels.
class RectTransformUtility {
 public:
  RectTransformUtility() = delete;

  /// The screen point of a world position seen by `camera` (null: the position's x and y).
  static Vector2 WorldToScreenPoint(const Camera* camera, const Vector3& world);
  /// Where the ray through `screenPoint` meets the rectangle's plane, in the rectangle's local
  /// space (x, y). False when the ray runs parallel to the plane or points away from it.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* camera, Vector2& localPoint);
  /// The same point in world space.
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                 const Camera* camera, Vector3& worldPoint);
  /// Whether the screen point lies inside the rectangle (edges included).
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint,
                                           const Camera* camera = nullptr);
};

}  // namespace engine
