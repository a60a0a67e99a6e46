#pragma once

#include "helper_kit/HelperFunctionsAnimator.h"
#include "helper_kit/HelperFunctionsFormat.h"
#include "helper_kit/HelperFunctionsGeometry.h"
#include "helper_kit/HelperFunctionsPhysics.h"
#include "helper_kit/HelperFunctionsScene.h"
#include "helper_kit/HelperFunctionsUi.h"

namespace helperkit {

/// Stateless helpers of the library under one name: number and time text for the UI, small
/// vector, angle and rectangle maths, searches of the scene by tag, animators, UI rectangles
/// and pictures, and sorted physics casts. Every function is static; each topic has a header of
/// its own (HelperFunctionsFormat.h, ...Geometry.h, ...Scene.h, ...Animator.h, ...Ui.h,
/// ...Physics.h, each with the threads it may be called on), which code that needs one topic
/// includes alone and calls by the topic's class. `HelperFunctions::X` reaches every one of them.
class HelperFunctions : public HelperFunctionsFormat,
                        public HelperFunctionsGeometry,
                        public HelperFunctionsScene,
                        public HelperFunctionsAnimator,
                        public HelperFunctionsUi,
                        public HelperFunctionsPhysics {
 public:
  HelperFunctions() = delete;
};

}  // namespace helperkit
