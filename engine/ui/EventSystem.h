#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/EngineSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

/// Turns the engine's pointer input into UI events. Every engine has one; it runs each frame
/// after the physics steps and before the Update hooks, so Update code sees what the UI did.
///
/// Each frame it lays out the canvases and casts the primary pointer (mouse button 0, which is
/// also the first touch) against the UI: every graphic with `m_raycastTarget` on, of every
/// enabled root canvas, from the top of the drawing order down (later canvases by sorting
/// order, then later siblings and children before earlier ones). A graphic is missed when a
/// CanvasGroup above it (up to the first that ignores its parents) does not block raycasts, or
/// when the point is outside a Mask or RectMask2D above it.
///
/// Events go to the nearest object from the hit upwards that has a handler of the kind (see
/// ExecuteEvents), so a drag on a button inside a scroll view reaches the scroll view:
/// - press: pointer-down (the handling object, else the nearest click handler, becomes
///   `pointerPress`); the nearest drag handler becomes `pointerDrag` and is told
///   OnInitializePotentialDrag;
/// - while pressed and moving: once the pointer is at least the drag threshold away from the
///   press position, begin-drag goes to `pointerDrag`, then a drag per movement. A drag taken by
///   another object than `pointerPress` sends pointer-up to `pointerPress` and cancels its click;
/// - release: pointer-up to `pointerPress` (wherever the pointer is), then a click when the
///   nearest click handler under the pointer is `pointerPress` and no drag cancelled it, then
///   drop under the pointer and end-drag to `pointerDrag` when dragging;
/// - enter and exit as the object under the pointer changes (to each object up to the common
///   ancestor); scroll-wheel movement to the nearest scroll handler.
/// The event system only reads input: gameplay sees the same pointer whatever the UI did.
///
/// The drag threshold is 10 pixels at 96 dpi, in proportion to the screen's dpi (never below
/// 1 pixel), so it is the same distance under the finger on every screen. Main thread only.
class EventSystem final : public EngineSystem {
 public:
  EventSystem();
  ~EventSystem() override;

  /// The running engine's event system, or null when no engine runs.
  static EventSystem* Current();

  void OnBeforeUpdate() override;
  void OnShutdown() override;

  /// Whether the pointer is over any UI raycast target now.
  bool IsPointerOverGameObject();
  /// Whether the pointer is over an interactable Selectable now: the nearest Selectable from
  /// the top hit upwards exists and is interactable (a panel above a button hides the button).
  bool IsPointerOverInteractable();
  /// The top UI object under the pointer now, or null.
  GameObject* GetObjectUnderPointer();
  /// Every raycast target under `screenPosition`, top first.
  void RaycastAll(Vector2 screenPosition, std::vector<RaycastResult>& results);

  /// The primary pointer's event data as the last processed frame left it.
  const PointerEventData& GetPointerEventData() const { return m_pointer; }

  /// The selected object (the last interactable Selectable pressed), or null.
  GameObject* GetCurrentSelectedGameObject() const;
  /// Selects `object` (null: nothing); the Selectables of the old and new objects update.
  void SetSelectedGameObject(GameObject* object);

  /// Drag threshold at 96 dpi, pixels (10 unless set).
  float GetDragThresholdAt96Dpi() const { return m_dragThreshold96; }
  void SetDragThresholdAt96Dpi(float pixels);
  /// The drag threshold for the current screen, pixels.
  float GetPixelDragThreshold() const;

 private:
  /// This frame's raycast at the pointer (made on first use in a frame).
  const std::vector<RaycastResult>& CurrentHits();
  void ProcessPress(GameObject* current);
  void ProcessDrag();
  void ProcessRelease(GameObject* current);
  void HandlePointerExitAndEnter(GameObject* newEnterTarget);

  PointerEventData m_pointer;
  Ref<GameObject> m_lastPress;
  Ref<GameObject> m_selected;
  std::vector<RaycastResult> m_hits;
  int64_t m_hitsFrame = -1;
  Vector2 m_hitsPosition;
  bool m_firstFrame = true;
  float m_dragThreshold96 = 10.0f;
};

}  // namespace engine
