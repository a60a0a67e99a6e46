#pragma once

#include <cstdint>

#include "engine/content/EnumTraits.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IInitializePotentialDragHandler.h"
#include "engine/ui/IScrollHandler.h"

namespace engine {

class RectTransform;

/// How far a ScrollRect's content may go past the edges of its viewport.
enum class ScrollRectMovementType : int32_t {
  /// Anywhere.
  Unrestricted = 0,
  /// Past the edges with growing resistance, springing back when let go.
  Elastic = 1,
  /// Never past the edges.
  Clamped = 2,
};
PF_ENUM(ScrollRectMovementType, Unrestricted, Elastic, Clamped)

/// Scrolls `m_content` inside `m_viewport` (its own rectangle when unset) by dragging and by the
/// scroll wheel. Content and viewport are compared in the viewport's space; content smaller
/// than the viewport is treated as filling it, kept to the side its pivot names.
///
/// A drag moves the content with the pointer (only along the enabled axes). Past an edge,
/// Elastic gives way less and less (the overshoot o shows as (1 - 1 / (|o| 0.55 / view + 1))
/// view), Clamped stops at the edge. Each LateUpdate on real time: while dragging with inertia,
/// the velocity follows the content's movement; when let go, an Elastic overshoot springs back
/// (a smooth damp of `m_elasticity` seconds), otherwise with inertia the content glides on,
/// its velocity falling by the factor `m_decelerationRate` per second and stopping below 1
/// unit per second. A press stops the movement. The scroll rect handles drags, so a drag that
/// starts on a button inside it scrolls and cancels the button's click. OnValueChanged reports
/// the normalised position whenever the content, its size or the viewport changed.
/// Main thread only.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  PF_COMPONENT(ScrollRect, Component)

 public:
  using MovementType = ScrollRectMovementType;

  RectTransform* GetContent() const;
  void SetContent(RectTransform* content);
  /// The authored viewport, or null.
  RectTransform* GetViewport() const;
  void SetViewport(RectTransform* viewport);
  /// The rectangle the content scrolls in: the viewport, else this object's rectangle.
  RectTransform* GetViewRect() const;
  bool GetHorizontal() const { return m_horizontal; }
  void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
  bool GetVertical() const { return m_vertical; }
  void SetVertical(bool vertical) { m_vertical = vertical; }
  ScrollRectMovementType GetMovementType() const { return m_movementType; }
  void SetMovementType(ScrollRectMovementType type) { m_movementType = type; }
  float GetElasticity() const { return m_elasticity; }
  void SetElasticity(float seconds) { m_elasticity = seconds; }
  bool GetInertia() const { return m_inertia; }
  void SetInertia(bool inertia) { m_inertia = inertia; }
  float GetDecelerationRate() const { return m_decelerationRate; }
  void SetDecelerationRate(float rate) { m_decelerationRate = rate; }
  float GetScrollSensitivity() const { return m_scrollSensitivity; }
  void SetScrollSensitivity(float sensitivity) { m_scrollSensitivity = sensitivity; }

  /// Content speed, canvas units per second.
  Vector2 GetVelocity() const { return m_velocity; }
  void SetVelocity(Vector2 velocity) { m_velocity = velocity; }
  /// Stops gliding and springing.
  void StopMovement() { m_velocity = Vector2(); }
  /// Where the content is: 0 at the left/bottom end, 1 at the right/top end, per axis. Content
  /// no larger than the viewport reads 0 or 1 by which side it is past.
  Vector2 GetNormalizedPosition();
  /// Moves the content to a normalised position (0 to 1 per axis, see above).
  void SetNormalizedPosition(Vector2 position);
  float GetHorizontalNormalizedPosition() { return GetNormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float value);
  float GetVerticalNormalizedPosition() { return GetNormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float value);
  /// Called with the normalised position when the content moved; subscribers pass themselves.
  Signal<Vector2>& OnValueChanged() { return m_onValueChanged; }
  bool IsDragging() const { return m_dragging; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Bounds2 {
    Vector2 min;
    Vector2 max;
    Vector2 Size() const { return max - min; }
    bool operator==(const Bounds2& other) const { return min == other.min && max == other.max; }
  };

  void UpdateBounds();
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedAxis(float value, int axis);
  void UpdatePrevData();
  static float RubberDelta(float overStretching, float viewSize);

  Ref<RectTransform> m_content;
  bool m_horizontal = true;
  bool m_vertical = true;
  ScrollRectMovementType m_movementType = ScrollRectMovementType::Elastic;
  float m_elasticity = 0.1f;
  bool m_inertia = true;
  float m_decelerationRate = 0.135f;
  float m_scrollSensitivity = 1.0f;
  Ref<RectTransform> m_viewport;

  Vector2 m_velocity;
  bool m_dragging = false;
  bool m_scrolling = false;
  Vector2 m_pointerStartLocalCursor;
  Vector2 m_contentStartPosition;
  Bounds2 m_viewBounds;
  Bounds2 m_contentBounds;
  Bounds2 m_prevViewBounds;
  Bounds2 m_prevContentBounds;
  Vector2 m_prevPosition;
  bool m_hasPrevData = false;
  Signal<Vector2> m_onValueChanged;
};

}  // namespace engine
