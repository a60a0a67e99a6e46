#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class RectTransform;

/// Shared rules of UI clipping for drawing and for the pointer: which objects clip their
/// descendants (an enabled Mask or RectMask2D) and the screen rectangles they clip to.
class UiClipping {
 public:
  UiClipping() = delete;

  /// Whether `object` clips its descendants (it has an enabled Mask or RectMask2D).
  static bool ClipsChildren(const GameObject& object);
  /// Whether `object`'s own graphics are hidden by a Mask that does not show its graphic.
  static bool HidesOwnGraphic(const GameObject& object);
  /// The camera a canvas is seen through for screen conversions: null for an overlay canvas
  /// (world units are pixels), the canvas's camera for a camera canvas (null without one), the
  /// canvas's camera or else the main camera for a world canvas.
  static const Camera* EventCamera(const Canvas& canvas);
  /// The screen pixels (origin bottom-left) covered by the rectangle's corners: their bounding
  /// box as `camera` sees them (null: world x and y).
  static Rect ScreenBounds(const RectTransform& rect, const Camera* camera);
  /// Whether a screen point lies inside every clipping ancestor of `object` (not `object`'s own
  /// rectangle), up to and including `root`.
  static bool IsInsideClipping(const GameObject& object, const GameObject& root, Vector2 screenPoint,
                               const Camera* camera);
};

}  // namespace engine
