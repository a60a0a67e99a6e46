/*
 * Registers the step's fields by name, so authored content can fill them in.
 */
#include "helper_kit/ui/UITweenStep.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_RECORD(UITweenStep) {
  type.Field("type", &UITweenStep::type);
  type.Field("duration", &UITweenStep::duration);
  type.Field("endValue1D", &UITweenStep::endValue1D);
  type.Field("endValue2D", &UITweenStep::endValue2D);
}

}  // namespace helperkit
