#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/RectOffset.h"

namespace engine {

class RectTransform;

/// Base of the components that place their object's children (GridLayoutGroup, the horizontal
/// and vertical groups). The children taking part are the active child rectangles without a
/// LayoutElement that ignores layout, in sibling order. A group places them by pinning their
/// anchors to its upper-left corner and setting their anchored position (and size where it
/// controls it), inside `m_padding`, aligned by `m_childAlignment`.
///
/// Layout runs before each canvas is drawn and before the pointer is tested, for groups whose
/// rectangle, settings or children changed since their last pass (so a tween may move a placed
/// child until something changes); LayoutRebuilder::ForceRebuildLayoutImmediate runs it at once.
/// Each pass works out sizes bottom-up and places top-down, widths before heights.
class LayoutGroup : public Component {
  PF_COMPONENT(LayoutGroup, Component)

 public:
  const RectOffset& GetPadding() const { return m_padding; }
  void SetPadding(const RectOffset& padding) { m_padding = padding; }
  TextAnchor GetChildAlignment() const { return m_childAlignment; }
  void SetChildAlignment(TextAnchor alignment) { m_childAlignment = alignment; }

  /// Works out this group's own minimum, preferred and flexible size along an axis (0 width,
  /// 1 height) from its children's; the children's own groups have been worked out first.
  virtual void CalculateLayoutInput(int axis) = 0;
  /// Places the children along an axis.
  virtual void SetLayout(int axis) = 0;

  /// The totals of the last CalculateLayoutInput (padding included).
  float GetTotalMinSize(int axis) const { return axis == 0 ? m_totalMin.x : m_totalMin.y; }
  float GetTotalPreferredSize(int axis) const { return axis == 0 ? m_totalPreferred.x : m_totalPreferred.y; }
  float GetTotalFlexibleSize(int axis) const { return axis == 0 ? m_totalFlexible.x : m_totalFlexible.y; }

  /// Whether something the layout depends on changed since the last pass (or none ran).
  bool NeedsLayout() const;
  /// Remembers the current state as laid out.
  void MarkLaidOut();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  RectTransform* GetRect() const;
  /// The children taking part, gathered afresh.
  std::vector<RectTransform*> RectChildren() const;
  /// Where the children start along an axis for children taking `requiredSpaceWithoutPadding`.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  /// 0, 0.5 or 1 by `m_childAlignment`: left/centre/right along x, upper/middle/lower along y.
  float GetAlignmentOnAxis(int axis) const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  /// Pins `rect` to the upper-left corner and puts its edge `pos` from there along `axis`
  /// (down for y), with `size` (or its own size when `size` is below 0).
  static void SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size = -1.0f);
  /// Mixes the group's own settings into the change check.
  virtual uint64_t SettingsHash() const;
  static uint64_t HashMix(uint64_t hash, uint64_t value);
  static uint64_t HashFloat(uint64_t hash, float value);

  RectOffset m_padding;
  TextAnchor m_childAlignment = TextAnchor::UpperLeft;

 private:
  uint64_t StateHash() const;

  Vector2 m_totalMin;
  Vector2 m_totalPreferred;
  Vector2 m_totalFlexible;
  uint64_t m_laidOutHash = 0;
  bool m_laidOut = false;
};

}  // namespace engine
