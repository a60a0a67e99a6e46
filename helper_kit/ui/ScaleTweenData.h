#pragma once

namespace helperkit {

/// One step of UITweenFunctions::AnimateScale: a uniform scale and the seconds to reach it.
struct ScaleTweenData {
  float targetScale = 1.0f;
  float duration = 0.0f;
};

}  // namespace helperkit
