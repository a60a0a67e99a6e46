/*
 * Finds an element's layout sizes by asking its components in a fixed order and stopping at the
 * first that answers. The size getters share one lookup and differ in the kind they pass; only the
 * preferred size is then combined with the minimum. Group totals are read as stored, so a group's
 * CalculateLayoutInput for the axis has to run before they are asked for here.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

enum class LayoutUtilityKind { Min, Preferred, Flexible };

float LayoutUtilityValue(const RectTransform& rect, int axis, LayoutUtilityKind kind) {
  const GameObject& object = rect.GetGameObject();
  if (const LayoutElement* element = object.GetComponent<LayoutElement>();
      element != nullptr && element->IsActiveAndEnabled()) {
    const float v = kind == LayoutUtilityKind::Min         ? element->GetMinSize(axis)
                    : kind == LayoutUtilityKind::Preferred ? element->GetPreferredSize(axis)
                                                           : element->GetFlexibleSize(axis);
    // Negative means unset, decided per kind: with a minimum of 50 and a preferred size of -1, the
    // minimum stops here while the preferred size falls through to the sources below. Zero is a
    // real answer.
    if (v >= 0.0f) {
      return v;
    }
  }
  if (const LayoutGroup* group = object.GetComponent<LayoutGroup>();
      group != nullptr && group->IsActiveAndEnabled()) {
    // Final even when the total is 0, so an Image on the same object adds nothing.
    return kind == LayoutUtilityKind::Min         ? group->GetTotalMinSize(axis)
           : kind == LayoutUtilityKind::Preferred ? group->GetTotalPreferredSize(axis)
                                                  : group->GetTotalFlexibleSize(axis);
  }
  if (kind == LayoutUtilityKind::Preferred) {
    if (const Image* image = object.GetComponent<Image>(); image != nullptr && image->IsActiveAndEnabled()) {
      if (const std::shared_ptr<Sprite>& sprite = image->GetActiveSprite()) {
        return static_cast<float>(axis == 0 ? sprite->Width() : sprite->Height());
      }
    }
  }
  return 0.0f;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return LayoutUtilityValue(rect, axis, LayoutUtilityKind::Min);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  // A minimum of 80 beats a sprite 64 pixels wide: the result is 80.
  return std::max(GetMinSize(rect, axis), LayoutUtilityValue(rect, axis, LayoutUtilityKind::Preferred));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return LayoutUtilityValue(rect, axis, LayoutUtilityKind::Flexible);
}

bool LayoutUtility::TakesPartInLayout(const RectTransform& rect) {
  const GameObject& object = rect.GetGameObject();
  if (!object.IsActiveInHierarchy()) {
    return false;
  }
  const LayoutElement* element = object.GetComponent<LayoutElement>();
  // The ignore flag counts only while its LayoutElement is active and enabled.
  return element == nullptr || !element->IsActiveAndEnabled() || !element->GetIgnoreLayout();
}

}  // namespace engine
