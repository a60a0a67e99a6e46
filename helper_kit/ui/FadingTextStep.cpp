/*
 * Registers the step's fields with the type builder under string names, so that UIFadingText can
 * hold a list of authored steps; it reads the four curves only when useCurves is set, and endAlpha
 * only when it is not.
 */
#include "helper_kit/ui/FadingTextStep.h"

#include "engine/content/TypeBuilder.h"

namespace helperkit {

PF_DEFINE_RECORD(FadingTextStep) {
  type.Field("duration", &FadingTextStep::duration);
  type.Field("endPosition", &FadingTextStep::endPosition);
  type.Field("endAlpha", &FadingTextStep::endAlpha);
  type.Field("useCurves", &FadingTextStep::useCurves);
  type.Field("m_alphaCurve", &FadingTextStep::m_alphaCurve);
  type.Field("interpolationCurveX", &FadingTextStep::interpolationCurveX);
  type.Field("interpolationCurveY", &FadingTextStep::interpolationCurveY);
  type.Field("interpolationCurveZ", &FadingTextStep::interpolationCurveZ);
}

}  // namespace helperkit
