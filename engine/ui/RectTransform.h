#pragma once

#include <array>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine {

/// The transform of a UI element: a rectangle placed in its parent's rectangle by anchors
/// (fractions of the parent, `anchorMin` to `anchorMax`), a pivot (fraction of its own
/// rectangle that sits at its position), a size delta (size beyond the anchors' span) and an
/// anchored position (the pivot's offset from the anchor reference point). Units are the
/// canvas's units (screen pixels divided by the canvas scale). Authored as
/// `"transform": {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], ...}`.
///
/// Setting any of these places the element (its local position) and its descendants at once;
/// a canvas also places its whole tree every frame before drawing, so parents resized elsewhere
/// are followed. Moving the element directly (its local or world position) moves its anchored
/// position with it, so the next layout keeps it where it was put. Main thread only.
class RectTransform : public Transform {
  PF_COMPONENT(RectTransform, Transform)

 public:
  Vector2 GetAnchorMin() const { return m_anchorMin; }
  void SetAnchorMin(Vector2 anchor);
  Vector2 GetAnchorMax() const { return m_anchorMax; }
  void SetAnchorMax(Vector2 anchor);
  Vector2 GetAnchoredPosition() const { return m_anchoredPosition; }
  void SetAnchoredPosition(Vector2 position);
  Vector2 GetSizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(Vector2 size);
  Vector2 GetPivot() const { return m_pivot; }
  void SetPivot(Vector2 pivot);
  /// Lower-left corner relative to the lower-left anchor.
  Vector2 GetOffsetMin() const;
  void SetOffsetMin(Vector2 offset);
  /// Upper-right corner relative to the upper-right anchor.
  Vector2 GetOffsetMax() const;
  void SetOffsetMax(Vector2 offset);
  /// Size of the rectangle along one axis (0 = x, 1 = y), keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  /// The rectangle in local space: x, y of its lower-left corner relative to the pivot.
  Rect GetRect() const;
  /// The corners in world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// The corners in local space, in the same order.
  std::array<Vector3, 4> GetLocalCorners() const;

  /// Places this element in its parent's rectangle and then its descendants (see the class).
  void ApplyLayout();

 protected:
  void OnPositionSet() override;

 private:
  Vector2 ParentSize() const;
  /// Where the anchored position is measured from, in the parent's space.
  Vector2 AnchorReference(const RectTransform& parent) const;

  Vector2 m_anchorMin = Vector2(0.5f, 0.5f);
  Vector2 m_anchorMax = Vector2(0.5f, 0.5f);
  Vector2 m_anchoredPosition;
  Vector2 m_sizeDelta = Vector2(100.0f, 100.0f);
  Vector2 m_pivot = Vector2(0.5f, 0.5f);
  bool m_applyingLayout = false;
};

}  // namespace engine
