/*
 * Moves a content rectangle inside a view rectangle in response to drags, wheel input, requested
 * normalised positions and its own per-frame motion. UpdateBounds caches both rectangles in the
 * view's space, and CalculateOffset reads that cache to say how far a proposed move must be
 * corrected, so the bounds must be fresh before it is called. Drags, the wheel and gliding write
 * through SetContentAnchoredPosition, which drops movement on disabled axes. LateUpdate springs or
 * glides the content, derives the velocity from a drag, and compares against the last snapshot to
 * decide whether to raise the change signal.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

// These are the authored settings; velocity, drag state and cached bounds are runtime state and
// stay unregistered.
PF_DEFINE_COMPONENT(ScrollRect) {
  type.Field("m_content", &ScrollRect::m_content);
  type.Field("m_horizontal", &ScrollRect::m_horizontal);
  type.Field("m_vertical", &ScrollRect::m_vertical);
  type.Field("m_movementType", &ScrollRect::m_movementType);
  type.Field("m_elasticity", &ScrollRect::m_elasticity);
  type.Field("m_inertia", &ScrollRect::m_inertia);
  type.Field("m_decelerationRate", &ScrollRect::m_decelerationRate);
  type.Field("m_scrollSensitivity", &ScrollRect::m_scrollSensitivity);
  type.Field("m_viewport", &ScrollRect::m_viewport);
}

namespace {

// Returns a reference, so the per-axis loops can write through it and share one body for x and y.
// Axis 0 is x; any other value is y.
float& ScrollRectAxis(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

float ScrollRectAxis(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

}  // namespace

RectTransform* ScrollRect::GetContent() const {
  return m_content.Get();
}

// Dropping the snapshot makes LateUpdate take a new one before it compares, so swapping the
// content does not by itself count as a change.
void ScrollRect::SetContent(RectTransform* content) {
  m_content = content;
  m_hasPrevData = false;
}

RectTransform* ScrollRect::GetViewport() const {
  return m_viewport.Get();
}

void ScrollRect::SetViewport(RectTransform* viewport) {
  m_viewport = viewport;
  m_hasPrevData = false;
}

// The result is null when no viewport is set and this object's transform is not a RectTransform;
// callers check for that.
RectTransform* ScrollRect::GetViewRect() const {
  if (RectTransform* viewport = m_viewport.Get()) {
    return viewport;
  }
  return dynamic_cast<RectTransform*>(&GetTransform());
}

// Shortens an overshoot to the part that shows, keeping its sign. The result grows ever more
// slowly towards viewSize: in a view of 100, an overshoot of 100 gives (1 - 1 / 1.55) * 100, about
// 35.5, and one of 200 gives about 52.4. An empty view gives 0 instead of dividing by zero.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) {
    return 0.0f;
  }
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         Mathf::Sign(overStretching);
}

// Refreshes the cached bounds from the live transforms. Without a view both boxes keep their old
// values; without content the content box becomes empty.
void ScrollRect::UpdateBounds() {
  RectTransform* view = GetViewRect();
  RectTransform* content = m_content.Get();
  if (view == nullptr) {
    return;
  }
  const Rect viewRect = view->GetRect();
  m_viewBounds =
      Bounds2{Vector2(viewRect.XMin(), viewRect.YMin()), Vector2(viewRect.XMax(), viewRect.YMax())};
  if (content == nullptr) {
    m_contentBounds = Bounds2{};
    return;
  }
  // The content's corners in the viewport's space.
  Vector2 lo(1e30f, 1e30f);
  Vector2 hi(-1e30f, -1e30f);
  // All corners are folded in because, when the content is rotated relative to the view, any of
  // them can be the extreme. The result is an axis-aligned box.
  for (const Vector3& corner : content->GetWorldCorners()) {
    const Vector3 local = view->InverseTransformPoint(corner);
    lo = Vector2(std::min(lo.x, local.x), std::min(lo.y, local.y));
    hi = Vector2(std::max(hi.x, local.x), std::max(hi.y, local.y));
  }
  // Content smaller than the view counts as filling it, on the side its pivot names.
  Vector2 size = hi - lo;
  Vector2 centre = (lo + hi) * 0.5f;
  const Vector2 viewSize = m_viewBounds.Size();
  const Vector2 pivot = content->GetPivot();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = ScrollRectAxis(viewSize, axis) - ScrollRectAxis(size, axis);
    if (excess > 0.0f) {
      // Shifts the centre so that the padded box keeps the edge at the pivot. Content from 60 to
      // 100 with pivot 1 in a view of 0 to 100 has an excess of 60: the centre goes from 80 to 50
      // and the box becomes 0 to 100, with its upper edge unmoved.
      ScrollRectAxis(centre, axis) -= excess * (ScrollRectAxis(pivot, axis) - 0.5f);
      ScrollRectAxis(size, axis) = ScrollRectAxis(viewSize, axis);
    }
  }
  m_contentBounds = Bounds2{centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the correction that closes any gap between view and content after the content moves by
// `delta`, or zero if there is none. Content from -50 to 150 in a view of 0 to 100, moved by 60,
// would start at 10, so the offset is -10. UpdateBounds has padded small content to the view's
// size, so a gap can open on only one side of an axis. Disabled axes give 0.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (m_movementType == ScrollRectMovementType::Unrestricted) {
    return offset;
  }
  Vector2 min = m_contentBounds.min;
  Vector2 max = m_contentBounds.max;
  if (m_horizontal) {
    min.x += delta.x;
    max.x += delta.x;
    if (min.x > m_viewBounds.min.x) {
      offset.x = m_viewBounds.min.x - min.x;
    } else if (max.x < m_viewBounds.max.x) {
      offset.x = m_viewBounds.max.x - max.x;
    }
  }
  if (m_vertical) {
    min.y += delta.y;
    max.y += delta.y;
    if (max.y < m_viewBounds.max.y) {
      offset.y = m_viewBounds.max.y - max.y;
    } else if (min.y > m_viewBounds.min.y) {
      offset.y = m_viewBounds.min.y - min.y;
    }
  }
  return offset;
}

// A disabled axis keeps its current coordinate whatever the caller asks for. The bounds are
// refreshed after a real move, so a later CalculateOffset sees the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = m_content.Get();
  if (content == nullptr) {
    return;
  }
  const Vector2 current = content->GetAnchoredPosition();
  if (!m_horizontal) {
    position.x = current.x;
  }
  if (!m_vertical) {
    position.y = current.y;
  }
  if (position.x != current.x || position.y != current.y) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

// Measures how much of the hidden length lies before the view's lower edge. Content from -50 to
// 150 in a view of 0 to 100 hides 100 and reads 50 / 100 = 0.5. The value is not clamped, so an
// overshoot reads below 0 or above 1.
Vector2 ScrollRect::GetNormalizedPosition() {
  UpdateBounds();
  Vector2 out;
  for (int axis = 0; axis < 2; ++axis) {
    const float contentSize = ScrollRectAxis(m_contentBounds.Size(), axis);
    const float viewSize = ScrollRectAxis(m_viewBounds.Size(), axis);
    const float contentMin = ScrollRectAxis(m_contentBounds.min, axis);
    const float viewMin = ScrollRectAxis(m_viewBounds.min, axis);
    // Nothing is hidden here, so there is no length to divide by.
    if (contentSize <= viewSize) {
      ScrollRectAxis(out, axis) = viewMin > contentMin ? 1.0f : 0.0f;
    } else {
      ScrollRectAxis(out, axis) = (viewMin - contentMin) / (contentSize - viewSize);
    }
  }
  return out;
}

// The inverse of GetNormalizedPosition for one axis. It sets the anchored position directly, so it
// also works on an axis that is disabled for scrolling. The value is not clamped, and NaN or
// infinity is ignored.
void ScrollRect::SetNormalizedAxis(float value, int axis) {
  RectTransform* content = m_content.Get();
  if (content == nullptr || !std::isfinite(value)) {
    return;
  }
  UpdateBounds();
  const float hiddenLength =
      ScrollRectAxis(m_contentBounds.Size(), axis) - ScrollRectAxis(m_viewBounds.Size(), axis);
  // With content of 200 in a view of 0 to 100, a value of 0.25 wants the content's lower edge at 0
  // - 0.25 * 100 = -25.
  const float contentMinWanted = ScrollRectAxis(m_viewBounds.min, axis) - value * hiddenLength;
  Vector2 position = content->GetAnchoredPosition();
  const float moved =
      ScrollRectAxis(position, axis) + contentMinWanted - ScrollRectAxis(m_contentBounds.min, axis);
  // Moves of 0.01 or less are skipped, which also leaves the velocity alone. A real move clears
  // it, so an earlier glide does not carry the content away from the requested place.
  if (std::abs(ScrollRectAxis(position, axis) - moved) > 0.01f) {
    ScrollRectAxis(position, axis) = moved;
    content->SetAnchoredPosition(position);
    m_velocity = Vector2();
    UpdateBounds();
  }
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  SetNormalizedAxis(position.x, 0);
  SetNormalizedAxis(position.y, 1);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedAxis(value, 0);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedAxis(value, 1);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) {
    return;
  }
  m_velocity = Vector2();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* view = GetViewRect();
  if (eventData.button != PointerButton::Left || !IsActiveAndEnabled() || m_content.Get() == nullptr ||
      view == nullptr) {
    return;
  }
  UpdateBounds();
  m_pointerStartLocalCursor = Vector2();
  RectTransformUtility::ScreenPointToLocalPointInRectangle(
      *view, eventData.position, eventData.pressEventCamera.Get(), m_pointerStartLocalCursor);
  // Together with the cursor's start point this is the origin that OnDrag measures from.
  m_contentStartPosition = m_content->GetAnchoredPosition();
  m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* view = GetViewRect();
  // Only an accepted OnBeginDrag sets m_dragging, so the events of a refused or interrupted drag
  // are ignored.
  if (!m_dragging || eventData.button != PointerButton::Left || !IsActiveAndEnabled() ||
      m_content.Get() == nullptr || view == nullptr) {
    return;
  }
  Vector2 localCursor;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
          *view, eventData.position, eventData.pressEventCamera.Get(), localCursor)) {
    return;
  }
  UpdateBounds();
  // Computed from the start of the drag rather than added to the current position, so the elastic
  // shortening does not build up from one event to the next.
  Vector2 position = m_contentStartPosition + (localCursor - m_pointerStartLocalCursor);
  // The offset that would bring the content back inside; Elastic lets part of it show.
  const Vector2 offset = CalculateOffset(position - m_content->GetAnchoredPosition());
  position += offset;
  if (m_movementType == ScrollRectMovementType::Elastic) {
    if (offset.x != 0.0f) {
      // Adding the offset put the content back on the edge; this gives part of the overshoot back.
      // In a view of 100, an offset of -10 has a RubberDelta of about -5.2, so 5.2 of the 10 units
      // show.
      position.x -= RubberDelta(offset.x, m_viewBounds.Size().x);
    }
    if (offset.y != 0.0f) {
      position.y -= RubberDelta(offset.y, m_viewBounds.Size().y);
    }
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) {
    return;
  }
  // The velocity stays as LateUpdate last blended it, which is what the glide starts from.
  m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
  if (!IsActiveAndEnabled() || m_content.Get() == nullptr) {
    return;
  }
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  // The wheel turned away from the user (positive) shows what is above: the content goes down.
  delta.y *= -1.0f;
  // When one axis is enabled, the larger wheel component drives it, so a sideways wheel also
  // scrolls a vertical list: (3, -1) becomes (0, 3).
  if (m_vertical && !m_horizontal) {
    if (std::abs(delta.x) > std::abs(delta.y)) {
      delta.y = delta.x;
    }
    delta.x = 0.0f;
  }
  if (m_horizontal && !m_vertical) {
    if (std::abs(delta.y) > std::abs(delta.x)) {
      delta.x = delta.y;
    }
    delta.y = 0.0f;
  }
  // LateUpdate triples the spring's smoothing time while this is set, then clears it.
  m_scrolling = true;
  Vector2 position = m_content->GetAnchoredPosition() + delta * m_scrollSensitivity;
  // Clamped is corrected at once. Elastic may be pushed past the edge here, and LateUpdate springs
  // it back.
  if (m_movementType == ScrollRectMovementType::Clamped) {
    position += CalculateOffset(position - m_content->GetAnchoredPosition());
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEnable() {
  m_hasPrevData = false;
}

// Ends a drag in progress and drops the velocity, so enabling the component again does not resume
// an old glide.
void ScrollRect::OnDisable() {
  m_dragging = false;
  m_scrolling = false;
  m_velocity = Vector2();
}

// Copies the cached bounds as they are, so they must be up to date when this is called.
void ScrollRect::UpdatePrevData() {
  RectTransform* content = m_content.Get();
  m_prevPosition = content != nullptr ? content->GetAnchoredPosition() : Vector2();
  m_prevViewBounds = m_viewBounds;
  m_prevContentBounds = m_contentBounds;
  m_hasPrevData = true;
}

void ScrollRect::LateUpdate() {
  RectTransform* content = m_content.Get();
  if (content == nullptr || GetViewRect() == nullptr) {
    return;
  }
  UpdateBounds();
  if (!m_hasPrevData) {
    UpdatePrevData();
  }
  const float dt = Time::UnscaledDeltaTime();
  // A zero move asks how far the content is out of place right now.
  const Vector2 offset = CalculateOffset(Vector2());
  if (dt > 0.0f && !m_dragging && (offset.SqrMagnitude() > 0.0f || m_velocity.SqrMagnitude() > 0.0f)) {
    Vector2 position = content->GetAnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      // References, so the steps below write straight into m_velocity and the new position.
      float& speed = ScrollRectAxis(m_velocity, axis);
      float& value = ScrollRectAxis(position, axis);
      const float axisOffset = ScrollRectAxis(offset, axis);
      if (m_movementType == ScrollRectMovementType::Elastic && axisOffset != 0.0f) {
        // Spring back into the viewport.
        const float smoothTime = m_scrolling ? m_elasticity * 3.0f : m_elasticity;
        // The target is the edge itself, worked out again each frame. SmoothDamp also updates
        // `speed`, so the spring takes over the speed the content already had.
        value = Mathf::SmoothDamp(value, value + axisOffset, speed, smoothTime, Mathf::Infinity, dt);
        if (std::abs(speed) < 1.0f) {
          speed = 0.0f;
        }
      } else if (m_inertia) {
        // Raising the rate to the power dt makes the decay independent of the frame rate: at
        // 0.135, a speed of 100 falls to 13.5 after one second however many frames that took.
        speed *= std::pow(m_decelerationRate, dt);
        if (std::abs(speed) < 1.0f) {
          speed = 0.0f;
        }
        value += speed * dt;
      } else {
        speed = 0.0f;
      }
    }
    if (m_movementType == ScrollRectMovementType::Clamped) {
      position += CalculateOffset(position - content->GetAnchoredPosition());
    }
    SetContentAnchoredPosition(position);
  }
  if (m_dragging && m_inertia && dt > 0.0f) {
    const Vector2 newVelocity = (content->GetAnchoredPosition() - m_prevPosition) * (1.0f / dt);
    // Blends towards the measured speed to even out jitter; a frame of 0.02 seconds moves it 20%
    // of the way. Holding the pointer still measures 0, so the velocity fades before release.
    m_velocity = Vector2::Lerp(m_velocity, newVelocity, dt * 10.0f);
  }
  if (!(m_viewBounds == m_prevViewBounds) || !(m_contentBounds == m_prevContentBounds) ||
      !(content->GetAnchoredPosition() == m_prevPosition)) {
    // The snapshot is taken before the subscribers run, so content they move is noticed by the
    // next comparison.
    UpdatePrevData();
    m_onValueChanged.Invoke(GetNormalizedPosition());
  }
  m_scrolling = false;
}

}  // namespace engine
