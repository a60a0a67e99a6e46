/*
 * Registers the authored animation list and adds up an animation's length. Steps play in sequence,
 * so durations of 0.2 and 0.3 give 0.5 seconds.
 */
#include "helper_kit/ui/UIWindowAnimationData.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_DATA_ASSET(UIWindowAnimationData) {
  type.Field("m_animations", &UIWindowAnimationData::m_animations);
}

float UIWindowAnimationData::GetDuration(int animIndex) const {
  if (animIndex < 0 || animIndex >= static_cast<int>(m_animations.size())) {
    return 0.0f;
  }
  float total = 0.0f;
  for (const UIWindowAnimationStep& step : m_animations[static_cast<size_t>(animIndex)].m_steps) {
    total += step.duration;
  }
  return total;
}

}  // namespace helperkit
