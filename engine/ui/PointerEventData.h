#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/EnumTraits.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {

class Camera;
class GameObject;

/// The mouse button (or touch) behind a pointer event.
enum class PointerButton : int32_t { Left = 0, Right = 1, Middle = 2 };
PF_ENUM(PointerButton, Left, Right, Middle)

/// What a pointer event handler is told: where the pointer is and was pressed, which objects
/// it pressed, drags and hovers, and whether a handler has used the event. The event system
/// keeps one per pointer across frames and hands it to every handler it calls; handlers read it
/// during the call. Positions are screen pixels, origin bottom-left.
class PointerEventData {
 public:
  using InputButton = PointerButton;

  /// Where the pointer is now.
  Vector2 position;
  /// Movement since the previous frame.
  Vector2 delta;
  /// Where the current (or last) press went down.
  Vector2 pressPosition;
  /// Scroll-wheel movement this frame.
  Vector2 scrollDelta;
  /// -1 for the primary mouse button (which also stands for the first touch).
  int pointerId = -1;
  PointerButton button = PointerButton::Left;
  /// Presses in a row on the same object, each within 0.3 s of real time of the one before.
  int clickCount = 0;
  /// Real time of the last press, seconds.
  float clickTime = 0.0f;
  /// A drag is under way (the pointer moved past the threshold while pressed).
  bool dragging = false;
  /// A release now would still click `pointerPress` (no drag took the press over).
  bool eligibleForClick = false;
  /// Whether a drag waits for the threshold (a handler may clear it in
  /// OnInitializePotentialDrag to drag at once).
  bool useDragThreshold = true;

  /// The object that took the press (its pointer-down or click handler), or none.
  Ref<GameObject> pointerPress;
  /// The object hit by the press, whether or not it handles it.
  Ref<GameObject> rawPointerPress;
  /// The object that receives the drag (the nearest drag handler above the press), or none.
  Ref<GameObject> pointerDrag;
  /// The object the pointer is over for enter and exit.
  Ref<GameObject> pointerEnter;
  /// The top UI object under the pointer now (the raycast hit), or none.
  Ref<GameObject> pointerCurrentRaycast;
  /// The top UI object under the pointer when it was pressed.
  Ref<GameObject> pointerPressRaycast;
  /// The camera of the canvas hit by the press (none for screen-overlay canvases).
  Ref<Camera> pressEventCamera;
  /// The camera of the canvas under the pointer now.
  Ref<Camera> enterEventCamera;
  /// Every object that has been told the pointer entered and not yet that it left.
  std::vector<Ref<GameObject>> hovered;

  /// Marks the event as handled (read by handlers that share an event).
  void Use() { m_used = true; }
  bool IsUsed() const { return m_used; }
  /// Clears the used mark (the event system does so each frame).
  void Reset() { m_used = false; }
  /// Whether the pointer moved this frame.
  bool IsPointerMoving() const { return delta.SqrMagnitude() > 0.0f; }
  /// Whether the wheel moved this frame.
  bool IsScrolling() const { return scrollDelta.SqrMagnitude() > 0.0f; }

 private:
  bool m_used = false;
};

}  // namespace engine
