#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;

/// One UI graphic under a screen point, as the event system's raycast finds it.
struct RaycastResult {
  /// The object of the graphic hit.
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  /// The root canvas the graphic belongs to, and the camera it is seen through (none for a
  /// screen-overlay canvas).
  Ref<Canvas> canvas;
  Ref<Camera> eventCamera;
  /// Position of the canvas in the drawing order (higher is drawn later, on top).
  int sortingIndex = 0;
  /// Position of the graphic in its canvas's drawing order (higher is on top).
  int depth = 0;
  Vector2 screenPosition;
};

}  // namespace engine
