/*
 * Registers a step's duration, end pose and colour gradient under the names that authored content
 * uses; UIWindowAnimator reads them while playing.
 */
#include "helper_kit/ui/UIWindowAnimationStep.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_RECORD(UIWindowAnimationStep) {
  type.Field("duration", &UIWindowAnimationStep::duration);
  type.Field("endPosition", &UIWindowAnimationStep::endPosition);
  type.Field("endScale", &UIWindowAnimationStep::endScale);
  type.Field("colorGradient", &UIWindowAnimationStep::colorGradient);
}

}  // namespace helperkit
