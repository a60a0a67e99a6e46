/*
 * Keeps a grid of items on a content rectangle and moves that rectangle under the view. Pointer
 * handlers turn drags into direct moves and, on release, into a velocity; Update then animates,
 * snaps or flings, whichever applies first. All of these moves go through SetContentPosition,
 * which holds the content over the view and stops the velocity at an edge. Item positions, snap
 * targets and centre indices share one pitch, item size plus gap, which Init computes once. Init
 * must therefore run before items are added, and AddElement sees to that itself.
 */
#include "helper_kit/ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/content/TypeBuilder.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "helper_kit/KitAssert.h"

namespace helperkit {

// These are the authored settings only; the pitch, the content rectangle and the resolution factor
// are worked out at run time.
PF_DEFINE_COMPONENT(UIScrollView) {
  type.Field("m_elementPrefab", &UIScrollView::m_elementPrefab);
  type.Field("m_maxHorizontalElements", &UIScrollView::m_maxHorizontalElements);
  type.Field("m_offsetBetween", &UIScrollView::m_offsetBetween);
  type.Field("m_topLeftOffset", &UIScrollView::m_topLeftOffset);
  type.Field("m_scrollSpeed", &UIScrollView::m_scrollSpeed);
  type.Field("m_scrollSpeedDecreaseTime", &UIScrollView::m_scrollSpeedDecreaseTime);
  type.Field("m_dragSpeed", &UIScrollView::m_dragSpeed);
  type.Field("m_endDragSpeed", &UIScrollView::m_endDragSpeed);
  type.Field("m_endDragMaxDeltaMagnitude", &UIScrollView::m_endDragMaxDeltaMagnitude);
  type.Field("m_endDragMaxTimeToAddForce", &UIScrollView::m_endDragMaxTimeToAddForce);
  type.Field("m_dragHorizontalThreshold", &UIScrollView::m_dragHorizontalThreshold);
  type.Field("m_dragVerticalThreshold", &UIScrollView::m_dragVerticalThreshold);
  type.Field("m_snapEnabled", &UIScrollView::m_snapEnabled);
  type.Field("m_snapMaxScrollVelocity", &UIScrollView::m_snapMaxScrollVelocity);
  type.Field("m_snapSpeed", &UIScrollView::m_snapSpeed);
  type.Field("m_scaleElements", &UIScrollView::m_scaleElements);
  type.Field("m_elementScaleMin", &UIScrollView::m_elementScaleMin);
  type.Field("m_elementScaleMax", &UIScrollView::m_elementScaleMax);
  type.Field("m_elementScaleOffsetMaxDistance", &UIScrollView::m_elementScaleOffsetMaxDistance);
  type.Field("m_offsetElements", &UIScrollView::m_offsetElements);
  type.Field("m_offsetMin", &UIScrollView::m_offsetMin);
  type.Field("m_offsetMax", &UIScrollView::m_offsetMax);
  type.Field("m_animationEndConditionEpsilon", &UIScrollView::m_animationEndConditionEpsilon);
}

namespace {
// The longest step one frame may take, so a long frame does not throw the content.
constexpr float kScrollViewMaxFrameStep = 0.016666668f;
}  // namespace

void UIScrollView::Awake() {
  Init();
}

void UIScrollView::Init() {
  // Both Awake and AddElement come through here, so a second run must not create a second content
  // rectangle. The flag is set before the work: a view without a rectangle is not tried again,
  // stays without content and is not interactable.
  if (m_initialized) {
    return;
  }
  m_initialized = true;
  m_transform = GetComponent<engine::RectTransform>();
  engine::RectTransform* view = m_transform.Get();
  if (view == nullptr) {
    return;
  }
  engine::GameObject* content =
      engine::GameObject::Create("Content", engine::RectTransform::StaticType(), &GetTransform());
  auto* rect = static_cast<engine::RectTransform*>(&content->GetTransform());
  // With anchor and pivot both at the top-left, position (0, 0) puts the content's corner on the
  // view's corner. The limits in SetContentPosition depend on this.
  rect->SetAnchorMin({0.0f, 1.0f});
  rect->SetAnchorMax({0.0f, 1.0f});
  rect->SetPivot({0.0f, 1.0f});
  rect->SetSizeDelta(view->GetSizeDelta());
  rect->SetAnchoredPosition({0.0f, 0.0f});
  rect->SetLocalScale(engine::Vector3::One());
  m_content = rect;
  // Without a usable template the item size stays zero and the pitch is the gap alone.
  if (m_elementPrefab && m_elementPrefab->Root() != nullptr) {
    if (const auto* item =
            dynamic_cast<const engine::RectTransform*>(&m_elementPrefab->Root()->GetTransform())) {
      m_elementSize = item->GetSizeDelta();
    }
  }
  // An item of 200 x 100 with the default gap of 100 x 25 gives a pitch of 300 x 125. Changing
  // m_offsetBetween afterwards has no effect, as nothing else recomputes this.
  m_calculatedOffsetBetween = m_elementSize + m_offsetBetween;
  UpdateResolutionFactor();
  const auto* image = GetComponent<engine::Image>();
  KitAssert::Check(image != nullptr && image->GetRaycastTarget(), "the view catches the pointer");
  m_interactable = true;
}

void UIScrollView::UpdateResolutionFactor() {
  engine::Engine* running = engine::Engine::TryGet();
  if (running == nullptr) {
    return;
  }
  const int w = running->Screen().width;
  const int h = running->Screen().height;
  // Keeps the last factor when the size is unchanged, and also when it is zero or negative, which
  // would spoil the division below.
  if (w <= 0 || h <= 0 || (w == m_resolutionWidth && h == m_resolutionHeight)) {
    return;
  }
  m_resolutionWidth = w;
  m_resolutionHeight = h;
  // On a 3840 x 2160 screen the factor is (0.5, 0.5), so a drag of 100 screen pixels counts as 50
  // reference pixels.
  m_resolutionFactor = engine::Vector2(1920.0f / static_cast<float>(w), 1080.0f / static_cast<float>(h));
}

void UIScrollView::OnEnable() {
  m_scrollVelocity = engine::Vector2();
  m_isDragging = false;
  // Starting again from index 0 means that the next Update reports the centre item again if it is
  // not item 0.
  m_elementIndexAtHorizontalCenter = 0;
  m_elementIndexAtVerticalCenter = 0;
}

engine::Vector2 UIScrollView::GetOffsetByIndex(int index) const {
  const int columns = m_maxHorizontalElements;
  // Zero columns means one endless row and must not reach the division. With 3 columns, index 7 is
  // row 2, column 1; at a pitch of 300 x 125 and the default top-left offset that gives (450,
  // -400). Rows go down, hence the negative y.
  const int row = columns == 0 ? 0 : index / columns;
  const int column = columns == 0 ? index : index % columns;
  return {m_calculatedOffsetBetween.x * static_cast<float>(column) + m_topLeftOffset.x,
          -m_calculatedOffsetBetween.y * static_cast<float>(row) + m_topLeftOffset.y};
}

engine::GameObject* UIScrollView::AddElement(const engine::Template* prefabOverrideOfSameSize) {
  // Callers may add items before Awake has run.
  Init();
  engine::RectTransform* content = m_content.Get();
  const engine::Template* prefab =
      prefabOverrideOfSameSize != nullptr ? prefabOverrideOfSameSize : m_elementPrefab.get();
  if (content == nullptr || prefab == nullptr || prefab->Root() == nullptr) {
    return nullptr;
  }
  const auto* prefabRect = dynamic_cast<const engine::RectTransform*>(&prefab->Root()->GetTransform());
  // A different size would not fit the pitch, which was measured on the template. The comparison
  // is on the squared length, so tiny rounding differences pass.
  KitAssert::Check(
      prefabRect != nullptr && (prefabRect->GetSizeDelta() - m_elementSize).SqrMagnitude() < 9.9999994e-11f,
      "every item has the template's size");
  engine::GameObject* item = engine::Instantiate(*prefab, content);
  auto* rect = dynamic_cast<engine::RectTransform*>(&item->GetTransform());
  KitAssert::Check(rect != nullptr && rect->GetPivot() == engine::Vector2(0.5f, 0.5f),
                   "items pivot in the middle");
  // The count before the item is stored is the new item's index.
  const engine::Vector2 position = GetOffsetByIndex(NumElements());
  if (rect != nullptr) {
    rect->SetAnchoredPosition(position);
  }
  // The content grows to hold the item and its margin; it never shrinks here.
  const engine::Vector2 size = content->GetSizeDelta();
  // The top-left offset serves again as the margin on the far side. In a single row with a pitch
  // of 300, the fourth item sits at x = 1050 and needs a width of 1200.
  content->SetSizeDelta({std::max(size.x, position.x + m_topLeftOffset.x),
                         std::max(size.y, std::fabs(position.y + m_topLeftOffset.y))});
  m_elements.emplace_back(item);
  // This list runs parallel to m_elements and holds the plain grid position, without any distance
  // offset; both must always change together.
  m_elementOriginalPositions.push_back(position);
  return item;
}

void UIScrollView::RemoveElement(int index) {
  if (index < 0 || index >= NumElements()) {
    return;
  }
  if (engine::GameObject* item = m_elements[static_cast<size_t>(index)].Get()) {
    engine::Destroy(item);
  }
  m_elements.erase(m_elements.begin() + index);
  m_elementOriginalPositions.erase(m_elementOriginalPositions.begin() + index);
  // Every later item drops one index, so its position and its stored grid position are both
  // derived anew.
  for (int j = index; j < NumElements(); ++j) {
    const engine::Vector2 position = GetOffsetByIndex(j);
    if (engine::GameObject* item = m_elements[static_cast<size_t>(j)].Get()) {
      if (auto* rect = dynamic_cast<engine::RectTransform*>(&item->GetTransform())) {
        rect->SetAnchoredPosition(position);
      }
    }
    m_elementOriginalPositions[static_cast<size_t>(j)] = position;
  }
  // The loop put the items on their plain grid positions, so the distance offset has to be added
  // again.
  ApplyDistanceEffects(index);
}

void UIScrollView::RemoveAllElements() {
  for (const engine::Ref<engine::GameObject>& item : m_elements) {
    if (engine::GameObject* object = item.Get()) {
      engine::Destroy(object);
    }
  }
  m_elements.clear();
  m_elementOriginalPositions.clear();
  if (m_content && m_transform) {
    // The content's position is left alone; the next SetContentPosition brings it back over the
    // view.
    m_content->SetSizeDelta(m_transform->GetSizeDelta());
  }
}

engine::GameObject* UIScrollView::GetElement(int index) const {
  return index >= 0 && index < NumElements() ? m_elements[static_cast<size_t>(index)].Get() : nullptr;
}

float UIScrollView::GetDistanceToCenter(int index) const {
  const engine::GameObject* item = GetElement(index);
  if (item == nullptr) {
    // A missing item reads as lying exactly at the centre.
    return 0.0f;
  }
  const engine::Vector3 a = GetTransform().GetPosition();
  const engine::Vector3 b = item->GetTransform().GetPosition();
  return engine::Vector2(a.x - b.x, a.y - b.y).Magnitude();
}

engine::Vector2 UIScrollView::CalculateTargetPos(int horizontalElementIndex, int verticalElementIndex) const {
  // Cell (2, -1) at a pitch of 300 x 125 gives (-600, 125). This is the inverse of the two centre
  // index methods, which turn that position back into 2 and -1.
  return {m_calculatedOffsetBetween.x * static_cast<float>(-horizontalElementIndex),
          m_calculatedOffsetBetween.y * static_cast<float>(-verticalElementIndex)};
}

void UIScrollView::SetTargetPositionByIndex(int horizontalElementIndex, int verticalElementIndex,
                                            bool animate) {
  const engine::Vector2 target = CalculateTargetPos(horizontalElementIndex, verticalElementIndex);
  if (animate) {
    // Only the target is stored here; Update does the moving.
    m_animationContentTargetPosition = target;
    m_isAnimating = true;
  } else {
    SetContentPosition(target);
  }
}

engine::Vector2 UIScrollView::GetContentPosition() const {
  return m_content ? m_content->GetAnchoredPosition() : engine::Vector2();
}

engine::Vector2 UIScrollView::GetContentSize() const {
  return m_content ? m_content->GetSizeDelta() : engine::Vector2();
}

void UIScrollView::SetContentPosition(engine::Vector2 position) {
  engine::RectTransform* content = m_content.Get();
  const engine::RectTransform* view = m_transform.Get();
  if (content == nullptr || view == nullptr) {
    return;
  }
  // The position is applied first, because the corners read below must show where the content
  // would end up.
  content->SetAnchoredPosition(position);
  // Corners: lower-left, upper-left, upper-right, lower-right; read once, before any correction.
  const std::array<engine::Vector3, 4> c = content->GetWorldCorners();
  const std::array<engine::Vector3, 4> v = view->GetWorldCorners();
  const engine::Vector2 viewSize = view->GetSizeDelta();
  const engine::Vector2 contentSize = content->GetSizeDelta();
  engine::Vector2 p = position;
  // The right edge has come inside the view. With a view 800 wide and content 1200 wide, x may go
  // down to -400; at -500 it is set back to -400. Clearing the velocity on this axis ends the
  // fling there, while the other axis goes on.
  if (c[2].x < v[2].x) {
    p.x = viewSize.x - contentSize.x;
    m_scrollVelocity.x = 0.0f;
  }
  if (c[0].x > v[0].x) {
    p.x = 0.0f;
    m_scrollVelocity.x = 0.0f;
  }
  if (c[1].y < v[1].y) {
    p.y = 0.0f;
    m_scrollVelocity.y = 0.0f;
  }
  // The bottom edge has come inside the view; content 900 high in a view 600 high may rise to y =
  // 300.
  if (c[0].y > v[0].y) {
    p.y = contentSize.y - viewSize.y;
    m_scrollVelocity.y = 0.0f;
  }
  if (p != position) {
    content->SetAnchoredPosition(p);
  }
}

engine::Vector2 UIScrollView::GetNormalizedInvertedContentPosition() const {
  const engine::Vector2 p = GetContentPosition();
  const engine::Vector2 size = GetContentSize();
  // The divisor is the whole content size, not the scrollable part, so the far end does not reach
  // 1: a view of 800 over content of 1200 ends at 400 / 1200, about 0.33.
  return {size.x != 0.0f ? -p.x / size.x : 0.0f, size.y != 0.0f ? -p.y / size.y : 0.0f};
}

int UIScrollView::GetElementIndexHorizontalCenter() const {
  // At a pitch of 300, x = -400 is -1.33 pitches, which rounds to -1 and gives index 1. The exact
  // half x = -750 rounds to -2 and gives 2.
  if (m_calculatedOffsetBetween.x == 0.0f) {
    return 0;
  }
  // The default rounding mode sends halves to the even neighbour.
  return -static_cast<int>(std::nearbyint(GetContentPosition().x / m_calculatedOffsetBetween.x));
}

int UIScrollView::GetElementIndexVerticalCenter() const {
  if (m_calculatedOffsetBetween.y == 0.0f) {
    return 0;
  }
  // Scrolling down makes y positive, so the second row is reported as -1, the same sign that
  // CalculateTargetPos expects.
  return -static_cast<int>(std::nearbyint(GetContentPosition().y / m_calculatedOffsetBetween.y));
}

void UIScrollView::ApplyResolutionFactor(engine::Vector2& delta) const {
  delta = engine::Vector2(delta.x * m_resolutionFactor.x, delta.y * m_resolutionFactor.y);
}

void UIScrollView::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  // Touching the view stops a running fling, even if no drag follows.
  m_scrollVelocity = engine::Vector2();
}

void UIScrollView::OnBeginDrag(engine::PointerEventData& eventData) {
  if (!m_interactable) {
    return;
  }
  m_beginDragPos = eventData.position;
  m_beginDragTime = engine::Time::UnscaledTime();
  m_scrollVelocity = engine::Vector2();
  m_isDragging = true;
  // Every drag has to pass the thresholds anew.
  m_thresholdDisabled = false;
}

void UIScrollView::OnDrag(engine::PointerEventData& eventData) {
  if (!m_interactable) {
    return;
  }
  // A running animation wins over the finger: the content does not follow, but the drag time below
  // is still kept up to date.
  if (!m_isAnimating) {
    const engine::Vector2 fromPress = eventData.position - eventData.pressPosition;
    const bool passed = m_thresholdDisabled || (std::fabs(fromPress.x) > m_dragHorizontalThreshold &&
                                                std::fabs(fromPress.y) > m_dragVerticalThreshold);
    if (!passed) {
      SetContentPosition(GetContentPosition());
    } else {
      // Once passed, the thresholds stay off until the next drag begins, so moving back near the
      // press point does not halt the content.
      m_thresholdDisabled = true;
      engine::Vector2 d = eventData.delta * m_dragSpeed;
      ApplyResolutionFactor(d);
      engine::Vector2 p = GetContentPosition();
      // One axis at a time: a grid moves along the stronger one, a column only up and down, a
      // row only sideways.
      if (m_maxHorizontalElements > 1) {
        if (std::fabs(d.x) > std::fabs(d.y)) {
          p.x += d.x;
        } else {
          p.y += d.y;
        }
      } else if (m_maxHorizontalElements == 1) {
        p.y += d.y;
      } else {
        p.x += d.x;
      }
      SetContentPosition(p);
    }
  }
  const float now = engine::Time::UnscaledTime();
  m_lastDragTime = now;
  // A long drag measures its fling over the last movement only.
  if (now - m_beginDragTime > m_endDragMaxTimeToAddForce) {
    m_beginDragPos = eventData.position;
  }
}

void UIScrollView::OnEndDrag(engine::PointerEventData& eventData) {
  if (!m_interactable) {
    return;
  }
  m_isDragging = false;
  // Holding still for longer than the limit before letting go means no fling, and an animation is
  // not disturbed by one.
  if (engine::Time::UnscaledTime() - m_lastDragTime > m_endDragMaxTimeToAddForce || m_isAnimating) {
    return;
  }
  engine::Vector2 v = eventData.position - m_beginDragPos;
  // Converting before clamping makes the cap count in reference pixels. A swipe of 800 at 1920 x
  // 1080 is cut to 500 and, with the default speed of 1, adds 500 to the velocity.
  ApplyResolutionFactor(v);
  v = engine::Vector2::ClampMagnitude(v, m_endDragMaxDeltaMagnitude) * m_endDragSpeed;
  // Only the stronger axis gets the fling. In the one-row layout a mainly vertical release adds
  // nothing.
  if (std::fabs(v.x) > std::fabs(v.y)) {
    m_scrollVelocity.x += v.x;
  } else if (m_maxHorizontalElements >= 1) {
    m_scrollVelocity.y += v.y;
  }
}

void UIScrollView::MoveContentTowards(engine::Vector2 target, float fraction) {
  const engine::Vector2 p = GetContentPosition();
  // Covers a share of the remaining way, so calls in successive frames slow down towards the
  // target: from 0 to -300 at 0.08 the first step is 24, the next about 22. A fraction of 1 lands
  // on the target.
  SetContentPosition(p + (target - p) * fraction);
}

float UIScrollView::DistanceFactor(int index) const {
  // A zero range cannot be divided by and treats every item as far away.
  if (m_elementScaleOffsetMaxDistance == 0.0f) {
    return 1.0f;
  }
  return std::clamp(GetDistanceToCenter(index) / m_elementScaleOffsetMaxDistance, 0.0f, 1.0f);
}

void UIScrollView::ApplyDistanceEffects(int fromIndex) {
  for (int i = std::max(0, fromIndex); i < NumElements(); ++i) {
    engine::GameObject* item = m_elements[static_cast<size_t>(i)].Get();
    if (item == nullptr) {
      continue;
    }
    const float f = DistanceFactor(i);
    if (m_scaleElements) {
      // Factor 0 gives the largest scale and factor 1 the smallest. With the defaults an item 150
      // away has factor 0.5 and scale 0.875.
      const float s = m_elementScaleMax + (m_elementScaleMin - m_elementScaleMax) * f;
      item->GetTransform().SetLocalScale(engine::Vector3(s, s, 1.0f));
    }
    if (m_offsetElements) {
      if (auto* rect = dynamic_cast<engine::RectTransform*>(&item->GetTransform())) {
        // Starts from the stored grid position, not the current one; otherwise the offset would
        // add up frame after frame.
        rect->SetAnchoredPosition(m_elementOriginalPositions[static_cast<size_t>(i)] + m_offsetMin +
                                  (m_offsetMax - m_offsetMin) * f);
      }
    }
  }
}

void UIScrollView::Update() {
  UpdateResolutionFactor();
  // A frame of 0.1 s counts as one sixtieth, so motion slows down on long frames instead of
  // jumping.
  const float dt = std::clamp(engine::Time::UnscaledDeltaTime(), 0.0f, kScrollViewMaxFrameStep);
  if (!m_interactable) {
    // OnEndDrag returns early while not interactable, so a drag cut off that way would otherwise
    // keep the flag set and block snapping.
    m_isDragging = false;
  }
  if (m_isAnimating) {
    // The cap of 1 keeps a high snap speed from overshooting the target.
    MoveContentTowards(m_animationContentTargetPosition, std::min(1.0f, dt * m_snapSpeed));
    const engine::Vector2 p = GetContentPosition();
    if (std::fabs(p.x - m_animationContentTargetPosition.x) < m_animationEndConditionEpsilon &&
        std::fabs(p.y - m_animationContentTargetPosition.y) < m_animationEndConditionEpsilon) {
      m_isAnimating = false;
    }
  } else if (m_snapEnabled && !m_isDragging &&
             m_scrollVelocity.SqrMagnitude() < m_snapMaxScrollVelocity * m_snapMaxScrollVelocity) {
    // Slow enough and not dragged: pull towards the nearest cell. The cell is chosen again each
    // frame from the current position, so no target needs to be stored.
    MoveContentTowards(CalculateTargetPos(GetElementIndexHorizontalCenter(), GetElementIndexVerticalCenter()),
                       std::min(1.0f, dt * m_snapSpeed));
  } else {
    SetContentPosition(GetContentPosition() + m_scrollVelocity * (dt * m_scrollSpeed));
  }
  // Decays in every branch, after the move. With the default of 5 a full step takes away one
  // twelfth, so 500 becomes about 458.
  m_scrollVelocity += (engine::Vector2() - m_scrollVelocity) * std::min(1.0f, dt * m_scrollSpeedDecreaseTime);
  // Runs after the move, so that scales and offsets match the new position.
  ApplyDistanceEffects(0);
  const int horizontal = GetElementIndexHorizontalCenter();
  if (horizontal != m_elementIndexAtHorizontalCenter) {
    m_onHorizontalCenterChanged.Invoke(horizontal);
    // Stores the value read before the callback. If a subscriber moves the content, the next
    // Update notices the new index.
    m_elementIndexAtHorizontalCenter = horizontal;
  }
  const int vertical = GetElementIndexVerticalCenter();
  if (vertical != m_elementIndexAtVerticalCenter) {
    m_onVerticalCenterChanged.Invoke(vertical);
    m_elementIndexAtVerticalCenter = vertical;
  }
}

}  // namespace helperkit
