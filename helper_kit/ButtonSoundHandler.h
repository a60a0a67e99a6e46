#pragma once

#include "engine/scene/Component.h"

namespace helperkit {

/// Gives a button its press and release sounds: "button_click" when a pointer goes down on its
/// object and "button_click_release" when it goes up, through the audio manager. The pointer
/// event system calls the two handlers.
class ButtonSoundHandler : public engine::Component {
  PF_COMPONENT(ButtonSoundHandler, engine::Component)

 public:
  void OnPointerDown();
  void OnPointerUp();
};

}  // namespace helperkit
