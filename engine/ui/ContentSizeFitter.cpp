/*
 * Resizes a rectangle along one axis to its minimum or preferred size as LayoutUtility reports it.
 * The axes are handled in separate calls, and an unconstrained axis or an object without a
 * RectTransform is left as it is.
 */
#include "engine/ui/ContentSizeFitter.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PF_DEFINE_COMPONENT(ContentSizeFitter) {
  type.Field("m_horizontalFit", &ContentSizeFitter::m_horizontalFit);
  type.Field("m_verticalFit", &ContentSizeFitter::m_verticalFit);
}

void ContentSizeFitter::SetLayout(int axis) {
  auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
  const FitMode fit = axis == 0 ? m_horizontalFit : m_verticalFit;
  if (rect == nullptr || fit == FitMode::Unconstrained) {
    return;
  }
  const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                             : LayoutUtility::GetPreferredSize(*rect, axis);
  const float current = axis == 0 ? rect->GetRect().width : rect->GetRect().height;
  // Differences up to 0.0001 count as equal, so rounding noise does not cause another resize.
  if (std::abs(current - size) > 1e-4f) {
    rect->SetSizeWithCurrentAnchors(axis, size);
  }
}

}  // namespace engine
