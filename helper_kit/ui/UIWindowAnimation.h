#pragma once

#include <vector>

#include "engine/content/Reflect.h"
#include "helper_kit/ui/UIWindowAnimationStep.h"

namespace helperkit {

/// One window animation (opening, closing, ...): steps played one after another.
struct UIWindowAnimation {
  PF_RECORD(UIWindowAnimation)

 public:
  std::vector<UIWindowAnimationStep> m_steps = std::vector<UIWindowAnimationStep>(1);
};

}  // namespace helperkit
