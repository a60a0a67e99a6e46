#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/ui/IBeginDragHandler.h"
#include "engine/ui/IDragHandler.h"
#include "engine/ui/IEndDragHandler.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/RectTransform.h"

namespace helperkit {

/// A scrollable grid of equally sized items (the skin shop's skins, the leaderboard's rows). It
/// makes its own content rectangle ("Content", anchored and pivoted at the view's top-left, so
/// scrolling right makes its x negative and scrolling down its y positive), lays items out in
/// rows of `m_maxHorizontalElements` columns (0: one row of any length), moves the content by
/// drags along one axis past the axis thresholds, flings it with a velocity that decays, keeps it
/// inside the view, snaps to the nearest item when slow, can animate to an item, scales and
/// offsets items by their distance from the view's centre, and reports when the item at the
/// centre changes. All motion runs on unscaled time; drags are measured in 1920 x 1080 reference
/// pixels. Sizes are the rectangles' size deltas (the view and the item template have fixed
/// sizes). Sits on a UI rectangle with an image that catches the pointer. Main thread only.
class UIScrollView : public engine::Component,
                     public engine::IPointerDownHandler,
                     public engine::IBeginDragHandler,
                     public engine::IDragHandler,
                     public engine::IEndDragHandler {
  PF_COMPONENT(UIScrollView, engine::Component)

 public:
  /// Makes the content rectangle and measures the items (once; later calls do nothing). Runs at
  /// creation; callers that fill the view early may call it first.
  void Init();

  /// Adds an item from `prefabOverrideOfSameSize` (or the item template) at the next grid
  /// position, growing the content to hold it. Returns the new item.
  virtual engine::GameObject* AddElement(const engine::Template* prefabOverrideOfSameSize = nullptr);
  /// Destroys item `index` and moves the later ones up to close the gap (the content keeps its
  /// size). Nothing for an index out of range.
  void RemoveElement(int index);
  /// Destroys every item and gives the content the view's size again.
  void RemoveAllElements();
  /// Item `index`, or null out of range.
  engine::GameObject* GetElement(int index) const;
  int NumElements() const { return static_cast<int>(m_elements.size()); }
  /// The grid position (anchored, in the content) of item `index`.
  engine::Vector2 GetOffsetByIndex(int index) const;
  /// World distance (x and y) from the view's position to item `index`'s.
  float GetDistanceToCenter(int index) const;
  /// The content position that centres grid cell (h, v); rows are reached with v = -row.
  engine::Vector2 CalculateTargetPos(int horizontalElementIndex, int verticalElementIndex) const;
  /// Moves to cell (h, v) at once, or animates there.
  void SetTargetPositionByIndex(int horizontalElementIndex, int verticalElementIndex, bool animate);

  /// The content's anchored position; setting it keeps the content over the whole view.
  engine::Vector2 GetContentPosition() const;
  void SetContentPosition(engine::Vector2 position);
  engine::Vector2 GetContentSize() const;
  /// (-x / content width, -y / content height) of the content position.
  engine::Vector2 GetNormalizedInvertedContentPosition() const;
  /// Whole item pitches the content is scrolled left: -round(x / pitch x), halves to even.
  int GetElementIndexHorizontalCenter() const;
  /// -round(y / pitch y), halves to even (0 or negative while scrolled down).
  int GetElementIndexVerticalCenter() const;
  /// Multiplies `delta` by the resolution factor, component-wise.
  void ApplyResolutionFactor(engine::Vector2& delta) const;

  bool GetInteractable() const { return m_interactable; }
  void SetInteractable(bool interactable) { m_interactable = interactable; }
  bool IsDragging() const { return m_isDragging; }
  bool IsAnimating() const { return m_isAnimating; }
  engine::Vector2 GetScrollVelocity() const { return m_scrollVelocity; }
  void SetScrollVelocity(engine::Vector2 velocity) { m_scrollVelocity = velocity; }
  engine::Vector2 GetResolutionFactor() const { return m_resolutionFactor; }
  engine::RectTransform* GetContent() const { return m_content.Get(); }

  /// Raised with the new index when the item at the horizontal (vertical) centre changes.
  engine::Signal<int>& OnElementAtHorizontalCenterChangedEvent() { return m_onHorizontalCenterChanged; }
  engine::Signal<int>& OnElementAtVerticalCenterChangedEvent() { return m_onVerticalCenterChanged; }

  std::shared_ptr<engine::Template> m_elementPrefab;
  int m_maxHorizontalElements = 0;
  engine::Vector2 m_offsetBetween = engine::Vector2(100.0f, 25.0f);
  engine::Vector2 m_topLeftOffset = engine::Vector2(150.0f, -150.0f);
  float m_scrollSpeed = 10.0f;
  float m_scrollSpeedDecreaseTime = 5.0f;
  float m_dragSpeed = 1.0f;
  float m_endDragSpeed = 1.0f;
  float m_endDragMaxDeltaMagnitude = 500.0f;
  float m_endDragMaxTimeToAddForce = 0.2f;
  float m_dragHorizontalThreshold = 0.0f;
  float m_dragVerticalThreshold = 0.0f;
  bool m_snapEnabled = true;
  float m_snapMaxScrollVelocity = 50.0f;
  float m_snapSpeed = 5.0f;
  bool m_scaleElements = true;
  float m_elementScaleMin = 0.5f;
  float m_elementScaleMax = 1.25f;
  float m_elementScaleOffsetMaxDistance = 300.0f;
  bool m_offsetElements = false;
  engine::Vector2 m_offsetMin;
  engine::Vector2 m_offsetMax;
  float m_animationEndConditionEpsilon = 10.0f;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void UpdateResolutionFactor();
  void ApplyDistanceEffects(int fromIndex);
  float DistanceFactor(int index) const;
  void MoveContentTowards(engine::Vector2 target, float fraction);

  engine::Ref<engine::RectTransform> m_transform;
  engine::Ref<engine::RectTransform> m_content;
  std::vector<engine::Ref<engine::GameObject>> m_elements;
  std::vector<engine::Vector2> m_elementOriginalPositions;
  engine::Vector2 m_elementSize;
  engine::Vector2 m_scrollVelocity;
  engine::Vector2 m_beginDragPos;
  float m_beginDragTime = 0.0f;
  float m_lastDragTime = 0.0f;
  engine::Vector2 m_calculatedOffsetBetween;
  engine::Vector2 m_resolutionFactor = engine::Vector2(1.0f, 1.0f);
  int m_resolutionWidth = 0;
  int m_resolutionHeight = 0;
  bool m_initialized = false;
  bool m_thresholdDisabled = false;
  engine::Vector2 m_animationContentTargetPosition;
  int m_elementIndexAtHorizontalCenter = 0;
  int m_elementIndexAtVerticalCenter = 0;
  bool m_isDragging = false;
  bool m_isAnimating = false;
  bool m_interactable = false;
  engine::Signal<int> m_onHorizontalCenterChanged;
  engine::Signal<int> m_onVerticalCenterChanged;
};

}  // namespace helperkit
