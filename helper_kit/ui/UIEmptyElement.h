#pragma once

#include "helper_kit/ui/UIElement.h"

namespace helperkit {

/// A managed element that adds nothing to UIElement: the dimming background behind pop-ups.
class UIEmptyElement : public UIElement {
  PF_COMPONENT(UIEmptyElement, UIElement)
};

}  // namespace helperkit
