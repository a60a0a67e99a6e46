#pragma once

#include "engine/scene/Component.h"

namespace helperkit {

/// Settings of a UIMultipleImageButton on the same object.
class UIMultipleImageButtonSettings : public engine::Component {
  PF_COMPONENT(UIMultipleImageButtonSettings, engine::Component)

 public:
  /// Leave the button's own image out of the fade.
  bool m_ignoreButtonSelfImage = true;
  /// Fade the images and texts below the button (else those below its parent).
  bool m_findChildren = true;
  /// Fade the texts too.
  bool m_fadeTexts = true;
};

}  // namespace helperkit
