/*
 * Provides what concrete layout groups share: finding the children to arrange, aligning and
 * placing them, and detecting when a new layout is due. A derived group stores its totals through
 * SetLayoutInputForAxis and moves children with SetChildAlongAxis. NeedsLayout compares a hash of
 * the settings, the group's size and the children's sizes with the one stored by MarkLaidOut, so
 * no setter has to report a change. Enabling or disabling the group discards that stored result.
 */
#include "engine/ui/LayoutGroup.h"

#include <bit>
#include <cstring>

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PF_DEFINE_COMPONENT(LayoutGroup) {
  type.Field("m_padding", &LayoutGroup::m_padding);
  type.Field("m_childAlignment", &LayoutGroup::m_childAlignment);
}

RectTransform* LayoutGroup::GetRect() const {
  // Null when the object has a plain Transform, so callers must check.
  return dynamic_cast<RectTransform*>(&GetTransform());
}

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* child : GetTransform().GetChildren()) {
    auto* rect = dynamic_cast<RectTransform*>(child);
    // Only direct children count, in hierarchy order, which becomes the layout order.
    if (rect != nullptr && LayoutUtility::TakesPartInLayout(*rect)) {
      out.push_back(rect);
    }
  }
  return out;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  const int a = static_cast<int>(m_childAlignment);
  // Treats the alignment as a cell in a three by three grid, numbered row by row from the top
  // left. Value 5 is column 2, row 1, giving 1 horizontally and 0.5 vertically.
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const RectTransform* rect = GetRect();
  const float required = requiredSpaceWithoutPadding +
                         static_cast<float>(axis == 0 ? m_padding.Horizontal() : m_padding.Vertical());
  const float available =
      rect != nullptr ? (axis == 0 ? rect->GetRect().width : rect->GetRect().height) : 0.0f;
  const float surplus = available - required;
  // With width 300, left and right padding 10 and required space 180, the surplus is 100, so
  // centring starts at 10 + 50 = 60. A negative surplus moves the start back, spreading the
  // overflow according to the alignment.
  return static_cast<float>(axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  (axis == 0 ? m_totalMin.x : m_totalMin.y) = totalMin;
  (axis == 0 ? m_totalPreferred.x : m_totalPreferred.y) = totalPreferred;
  (axis == 0 ? m_totalFlexible.x : m_totalFlexible.y) = totalFlexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& rect, int axis, float pos, float size) {
  Vector2 anchorMin = rect.GetAnchorMin();
  Vector2 anchorMax = rect.GetAnchorMax();
  Vector2 sizeDelta = rect.GetSizeDelta();
  Vector2 anchored = rect.GetAnchoredPosition();
  const Vector2 pivot = rect.GetPivot();
  if (axis == 0) {
    // Both anchors go to the parent's left edge, so the size delta equals the actual width and the
    // position no longer depends on the parent's width.
    anchorMin.x = 0.0f;
    anchorMax.x = 0.0f;
    // A negative size means the child keeps the one it has.
    if (size >= 0.0f) {
      sizeDelta.x = size;
    }
    anchored.x = pos + sizeDelta.x * pivot.x;
  } else {
    // Vertical positions count down from the parent's top edge while the y axis points up, hence
    // the negation below: position 10, height 40 and pivot 0.5 give -30.
    anchorMin.y = 1.0f;
    anchorMax.y = 1.0f;
    if (size >= 0.0f) {
      sizeDelta.y = size;
    }
    anchored.y = -pos - sizeDelta.y * (1.0f - pivot.y);
  }
  // Only what changed, each setter placing the child's subtree.
  if (!(rect.GetAnchorMin() == anchorMin)) {
    rect.SetAnchorMin(anchorMin);
  }
  if (!(rect.GetAnchorMax() == anchorMax)) {
    rect.SetAnchorMax(anchorMax);
  }
  if (!(rect.GetSizeDelta() == sizeDelta)) {
    rect.SetSizeDelta(sizeDelta);
  }
  if (!(rect.GetAnchoredPosition() == anchored)) {
    rect.SetAnchoredPosition(anchored);
  }
}

uint64_t LayoutGroup::HashMix(uint64_t hash, uint64_t value) {
  // FNV-style mixing: enough to notice a change, not a cryptographic hash.
  hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
  return hash;
}

uint64_t LayoutGroup::HashFloat(uint64_t hash, float value) {
  // Hashes the exact bits, so even an unchanged NaN compares as unchanged.
  return HashMix(hash, std::bit_cast<uint32_t>(value));
}

uint64_t LayoutGroup::SettingsHash() const {
  uint64_t h = 1469598103934665603ULL;
  h = HashMix(h, static_cast<uint64_t>(static_cast<uint32_t>(m_padding.left)));
  h = HashMix(h, static_cast<uint64_t>(static_cast<uint32_t>(m_padding.right)));
  h = HashMix(h, static_cast<uint64_t>(static_cast<uint32_t>(m_padding.top)));
  h = HashMix(h, static_cast<uint64_t>(static_cast<uint32_t>(m_padding.bottom)));
  return HashMix(h, static_cast<uint64_t>(m_childAlignment));
}

uint64_t LayoutGroup::StateHash() const {
  uint64_t h = SettingsHash();
  if (const RectTransform* rect = GetRect()) {
    const Rect r = rect->GetRect();
    h = HashFloat(h, r.width);
    h = HashFloat(h, r.height);
  }
  for (const RectTransform* child : RectChildren()) {
    // Identity is mixed in sequence, so adding, removing or reordering children changes the hash.
    h = HashMix(h, child->GetInstanceId().index);
    h = HashMix(h, child->GetInstanceId().generation);
    // What a child reports may change without the child being moved: its size and what sizes it.
    h = HashFloat(h, child->GetSizeDelta().x);
    h = HashFloat(h, child->GetSizeDelta().y);
    h = HashFloat(h, child->GetPivot().x);
    h = HashFloat(h, child->GetPivot().y);
    for (int axis = 0; axis < 2; ++axis) {
      h = HashFloat(h, LayoutUtility::GetMinSize(*child, axis));
      h = HashFloat(h, LayoutUtility::GetPreferredSize(*child, axis));
      h = HashFloat(h, LayoutUtility::GetFlexibleSize(*child, axis));
    }
  }
  return h;
}

bool LayoutGroup::NeedsLayout() const {
  // The flag is tested first, which skips hashing the children when a layout is due anyway.
  return !m_laidOut || StateHash() != m_laidOutHash;
}

void LayoutGroup::MarkLaidOut() {
  // Must run after the children are placed: their new sizes are part of the hash, and one taken
  // earlier would make NeedsLayout report a change straight away.
  m_laidOutHash = StateHash();
  m_laidOut = true;
}

void LayoutGroup::OnEnable() {
  // Forces a fresh layout even if the hash would still match.
  m_laidOut = false;
}

void LayoutGroup::OnDisable() {
  m_laidOut = false;
}

}  // namespace engine
