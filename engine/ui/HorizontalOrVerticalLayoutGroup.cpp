/*
 * Lays children out in a line along one axis and side by side within the padding on the other.
 * CalcAlongAxis gathers the children's sizes into the group's minimum, preferred and flexible
 * totals, and SetChildrenAlongAxis then uses those totals to divide the actual rectangle. For a
 * given axis the totals must therefore be calculated before the children are placed. Both passes
 * get a child's sizes from GetChildSizes, so they agree on what it asks for.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PF_DEFINE_COMPONENT(HorizontalOrVerticalLayoutGroup) {
  type.Field("m_spacing", &HorizontalOrVerticalLayoutGroup::m_spacing);
  type.Field("m_childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::m_childForceExpandWidth);
  type.Field("m_childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::m_childForceExpandHeight);
  type.Field("m_childControlWidth", &HorizontalOrVerticalLayoutGroup::m_childControlWidth);
  type.Field("m_childControlHeight", &HorizontalOrVerticalLayoutGroup::m_childControlHeight);
}

uint64_t HorizontalOrVerticalLayoutGroup::SettingsHash() const {
  // Starts from the base hash so that padding and alignment changes are noticed as well as the
  // settings added here.
  uint64_t h = LayoutGroup::SettingsHash();
  h = HashFloat(h, m_spacing);
  // One bit per flag gives each combination its own value, from 0 to 15.
  h = HashMix(h, (m_childForceExpandWidth ? 1u : 0u) | (m_childForceExpandHeight ? 2u : 0u) |
                     (m_childControlWidth ? 4u : 0u) | (m_childControlHeight ? 8u : 0u));
  return h;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  // An uncontrolled child reports its current size as both minimum and preferred, so interpolating
  // between them can't change its slot.
  if (!controlSize) {
    min = axis == 0 ? child.GetSizeDelta().x : child.GetSizeDelta().y;
    preferred = min;
    flexible = 0.0f;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand) {
    // A floor rather than an assignment: a child reporting 3 keeps three shares, while one
    // reporting 0 gets one.
    flexible = std::max(flexible, 1.0f);
  }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
  const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
  const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
  float totalMin = padding;
  float totalPreferred = padding;
  float totalFlexible = 0.0f;
  // Across the row the largest child counts; along it they add up.
  const bool alongOtherAxis = isVertical != (axis == 1);
  const std::vector<RectTransform*> children = RectChildren();
  for (const RectTransform* child : children) {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    if (alongOtherAxis) {
      totalMin = std::max(min + padding, totalMin);
      totalPreferred = std::max(preferred + padding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + m_spacing;
      totalPreferred += preferred + m_spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after each child, so the last is taken back. Padding 20, three children
  // of 50 and spacing 10 give 20 + 180 - 10 = 190. Without children only the padding remains.
  if (!alongOtherAxis && !children.empty()) {
    totalMin -= m_spacing;
    totalPreferred -= m_spacing;
  }
  // Keeps preferred from falling below minimum, which the interpolation in SetChildrenAlongAxis
  // relies on for a positive divisor.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  const RectTransform* rect = GetRect();
  if (rect == nullptr) {
    return;
  }
  const float size = axis == 0 ? rect->GetRect().width : rect->GetRect().height;
  const bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
  const bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
  const float alignment = GetAlignmentOnAxis(axis);
  const float padding = static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
  // True for a row's height or a column's width, where children don't share the space.
  const bool alongOtherAxis = isVertical != (axis == 1);
  const std::vector<RectTransform*> children = RectChildren();
  if (alongOtherAxis) {
    const float innerSize = size - padding;
    for (RectTransform* child : children) {
      float min = 0.0f;
      float preferred = 0.0f;
      float flexible = 0.0f;
      GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
      // With size 100 and padding 20, a child preferring 50 gets 50, or the full 80 if flexible. A
      // minimum above 80 wins, and the child then overflows the padded area.
      const float requiredSpace =
          std::clamp(innerSize, min, flexible > 0.0f ? std::max(min, size) : preferred);
      const float startOffset = GetStartOffset(axis, requiredSpace);
      if (controlSize) {
        SetChildAlongAxis(*child, axis, startOffset, requiredSpace);
      } else {
        const float own = axis == 0 ? child->GetSizeDelta().x : child->GetSizeDelta().y;
        SetChildAlongAxis(*child, axis, startOffset + (requiredSpace - own) * alignment);
      }
    }
    return;
  }
  // Position runs from the left or top edge, as SetChildAlongAxis expects.
  float pos = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
  float itemFlexibleMultiplier = 0.0f;
  const float totalPreferred = GetTotalPreferredSize(axis);
  const float totalMin = GetTotalMinSize(axis);
  const float totalFlexible = GetTotalFlexibleSize(axis);
  const float surplus = size - totalPreferred;
  if (surplus > 0.0f) {
    if (totalFlexible == 0.0f) {
      // GetStartOffset adds the padding itself, so it is removed from the total here to avoid
      // counting it twice.
      pos = GetStartOffset(axis, totalPreferred - padding);
    } else if (totalFlexible > 0.0f) {
      // Room per unit of flexibility: size 300, preferred total 200 and flexible total 2 give 50,
      // so a child with flexible 1 grows by 50.
      itemFlexibleMultiplier = surplus / totalFlexible;
    }
  }
  float minMaxLerp = 0.0f;
  // Equal totals would divide by zero; the factor then stays 0 and children start from their
  // minimum.
  if (totalMin != totalPreferred) {
    // Minimum total 100, preferred total 200 and size 150 give 0.5, placing each child halfway
    // between its two sizes. Below the minimum total the factor is 0, so the row overflows instead
    // of shrinking further.
    minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
  }
  for (RectTransform* child : children) {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
    GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
    const float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      const float own = axis == 0 ? child->GetSizeDelta().x : child->GetSizeDelta().y;
      // The child keeps its own size and is aligned inside its slot: a 60 wide child in a slot of
      // 100, centred, moves in by 20.
      SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
    }
    // Advances by the slot, not the child's own size, so uncontrolled children still use up their
    // share of the room.
    pos += childSize + m_spacing;
  }
}

}  // namespace engine
