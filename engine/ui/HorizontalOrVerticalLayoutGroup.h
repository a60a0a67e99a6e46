#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine {

/// Base of HorizontalLayoutGroup and VerticalLayoutGroup: children in a row (or column) with
/// `m_spacing` between them. Along the row, each child gets its size between its minimum and
/// preferred (by how much room there is) plus a share of any room left in proportion to its
/// flexible size; across it, each child fills the padded rectangle up to its preferred size
/// (all of it when flexible). With `m_childControlWidth`/`Height` the group sets the children's
/// sizes from what they report (LayoutUtility); without, a child keeps its size and reports it.
/// `m_childForceExpandWidth`/`Height` count every child as at least 1 flexible. When nothing is
/// flexible and room is left, the row is aligned by `m_childAlignment`.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  PF_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

 public:
  float GetSpacing() const { return m_spacing; }
  void SetSpacing(float spacing) { m_spacing = spacing; }
  bool GetChildControlWidth() const { return m_childControlWidth; }
  void SetChildControlWidth(bool control) { m_childControlWidth = control; }
  bool GetChildControlHeight() const { return m_childControlHeight; }
  void SetChildControlHeight(bool control) { m_childControlHeight = control; }
  bool GetChildForceExpandWidth() const { return m_childForceExpandWidth; }
  void SetChildForceExpandWidth(bool expand) { m_childForceExpandWidth = expand; }
  bool GetChildForceExpandHeight() const { return m_childForceExpandHeight; }
  void SetChildForceExpandHeight(bool expand) { m_childForceExpandHeight = expand; }

 protected:
  /// Sizes for a row (`isVertical` false) or a column.
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);
  uint64_t SettingsHash() const override;

 private:
  void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                     float& preferred, float& flexible) const;

  float m_spacing = 0.0f;
  bool m_childForceExpandWidth = true;
  bool m_childForceExpandHeight = true;
  bool m_childControlWidth = true;
  bool m_childControlHeight = true;
};

}  // namespace engine
