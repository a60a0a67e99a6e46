#pragma once

namespace engine {

class RectTransform;

/// The sizes a UI element reports to the layout groups, along axis 0 (width) or 1 (height):
/// a LayoutElement's values where set; else a layout group's totals (computed by the last
/// layout pass); else an Image's sprite size in pixels as preferred size. Minimum and preferred
/// default to 0, flexible to 0; preferred is never below minimum. Text reports nothing: give it
/// a LayoutElement.
class LayoutUtility {
 public:
  LayoutUtility() = delete;

  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  /// Whether the element takes part in its parent's layout (active, not ignoring layout).
  static bool TakesPartInLayout(const RectTransform& rect);
};

}  // namespace engine
