/*
 * Keeps two descriptions of an element's place in step: the anchor-based fields and the local
 * position held by Transform. Setters change the fields and call ApplyLayout, which derives the
 * local position and goes on into child rectangles. OnPositionSet works the other way and derives
 * the anchored position from the local one. Sizes are not stored but worked out from the parent
 * chain on each GetRect.
 */
#include "engine/ui/RectTransform.h"

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_COMPONENT(RectTransform) {
  type.Field("anchorMin", &RectTransform::m_anchorMin);
  type.Field("anchorMax", &RectTransform::m_anchorMax);
  type.Field("anchoredPosition", &RectTransform::m_anchoredPosition);
  type.Field("sizeDelta", &RectTransform::m_sizeDelta);
  type.Field("pivot", &RectTransform::m_pivot);
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
  m_anchorMin = anchor;
  ApplyLayout();
}

void RectTransform::SetAnchorMax(Vector2 anchor) {
  m_anchorMax = anchor;
  ApplyLayout();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
  m_anchoredPosition = position;
  ApplyLayout();
}

void RectTransform::SetSizeDelta(Vector2 size) {
  m_sizeDelta = size;
  ApplyLayout();
}

void RectTransform::SetPivot(Vector2 pivot) {
  // The anchored position stays, so the rectangle itself shifts: at width 100 with equal anchors,
  // going from pivot x 0.5 to 0 moves it 50 to the right.
  m_pivot = pivot;
  ApplyLayout();
}

Vector2 RectTransform::GetOffsetMin() const {
  return m_anchoredPosition - Vector2(m_sizeDelta.x * m_pivot.x, m_sizeDelta.y * m_pivot.y);
}

Vector2 RectTransform::GetOffsetMax() const {
  return m_anchoredPosition + Vector2(m_sizeDelta.x * (1.0f - m_pivot.x), m_sizeDelta.y * (1.0f - m_pivot.y));
}

void RectTransform::SetOffsetMin(Vector2 offset) {
  // Moves the lower-left corner and leaves the upper-right one. With width 100, pivot 0.5 and
  // position 0, an offset of -30 instead of -50 gives change 20, width 80 and position 10, so the
  // right edge stays at 50.
  const Vector2 change = offset - GetOffsetMin();
  m_sizeDelta = m_sizeDelta - change;
  m_anchoredPosition =
      m_anchoredPosition + Vector2(change.x * (1.0f - m_pivot.x), change.y * (1.0f - m_pivot.y));
  ApplyLayout();
}

void RectTransform::SetOffsetMax(Vector2 offset) {
  const Vector2 change = offset - GetOffsetMax();
  m_sizeDelta = m_sizeDelta + change;
  m_anchoredPosition = m_anchoredPosition + Vector2(change.x * m_pivot.x, change.y * m_pivot.y);
  ApplyLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  const Vector2 parent = ParentSize();
  if (axis == 0) {
    // The size delta holds only what exceeds the anchors' span: for size 300 in a parent 400 wide
    // with anchors 0.25 to 0.75, it is 300 - 200 = 100.
    m_sizeDelta.x = size - parent.x * (m_anchorMax.x - m_anchorMin.x);
  } else {
    m_sizeDelta.y = size - parent.y * (m_anchorMax.y - m_anchorMin.y);
  }
  ApplyLayout();
}

Vector2 RectTransform::ParentSize() const {
  if (const auto* parent = dynamic_cast<const RectTransform*>(GetParent())) {
    Rect r = parent->GetRect();
    return Vector2(r.width, r.height);
  }
  // Without a parent rectangle the anchors span nothing, so the size is `m_sizeDelta` alone.
  return Vector2(0.0f, 0.0f);
}

Rect RectTransform::GetRect() const {
  const Vector2 parent = ParentSize();
  const float w = parent.x * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x;
  const float h = parent.y * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y;
  return Rect(-m_pivot.x * w, -m_pivot.y * h, w, h);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  const Rect r = GetRect();
  return {Vector3(r.XMin(), r.YMin(), 0.0f), Vector3(r.XMin(), r.YMax(), 0.0f),
          Vector3(r.XMax(), r.YMax(), 0.0f), Vector3(r.XMax(), r.YMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  std::array<Vector3, 4> corners = GetLocalCorners();
  const Matrix4x4& m = GetLocalToWorldMatrix();
  for (Vector3& c : corners) {
    c = m.MultiplyPoint3x4(c);
  }
  return corners;
}

Vector2 RectTransform::AnchorReference(const RectTransform& parent) const {
  const Rect p = parent.GetRect();
  // The pivot picks the point between the two anchors: anchors 0 to 1 with pivot 0.5 give the
  // parent's middle.
  const Vector2 anchor(m_anchorMin.x + (m_anchorMax.x - m_anchorMin.x) * m_pivot.x,
                       m_anchorMin.y + (m_anchorMax.y - m_anchorMin.y) * m_pivot.y);
  return {p.x + p.width * anchor.x, p.y + p.height * anchor.y};
}

void RectTransform::OnPositionSet() {
  // ApplyLayout is placing the element from `m_anchoredPosition`; deriving that value back would
  // let rounding creep into it.
  if (m_applyingLayout) {
    return;
  }
  if (const auto* parent = dynamic_cast<const RectTransform*>(GetParent())) {
    const Vector2 reference = AnchorReference(*parent);
    const Vector3 local = GetLocalPosition();
    m_anchoredPosition = Vector2(local.x - reference.x, local.y - reference.y);
  }
}

void RectTransform::ApplyLayout() {
  if (const auto* parent = dynamic_cast<const RectTransform*>(GetParent())) {
    const Vector2 reference = AnchorReference(*parent);
    const Vector3 local = GetLocalPosition();
    const Vector3 placed(reference.x + m_anchoredPosition.x, reference.y + m_anchoredPosition.y, local.z);
    if (placed != local) {
      m_applyingLayout = true;
      SetLocalPosition(placed);
      m_applyingLayout = false;
    }
  }
  // Runs even when this element did not move, since a changed size alone shifts the children's
  // anchor points. A child that is not a RectTransform ends the descent on its branch.
  for (Transform* child : GetChildren()) {
    if (auto* rect = dynamic_cast<RectTransform*>(child)) {
      rect->ApplyLayout();
    }
  }
}

}  // namespace engine
