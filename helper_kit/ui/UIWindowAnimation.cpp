/*
 * Registers the step list so that authored content can fill it.
 */
#include "helper_kit/ui/UIWindowAnimation.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_RECORD(UIWindowAnimation) {
  type.Field("m_steps", &UIWindowAnimation::m_steps);
}

}  // namespace helperkit
