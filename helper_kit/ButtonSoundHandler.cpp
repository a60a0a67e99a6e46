/*
 * Forwards pointer presses and releases to the current audio manager as one-shot sounds, and does
 * nothing while InstanceBase returns null.
 */
#include "helper_kit/ButtonSoundHandler.h"

#include "engine/content/TypeBuilder.h"
#include "helper_kit/BaseAudioManager2D.h"

namespace helperkit {

PF_DEFINE_COMPONENT(ButtonSoundHandler) {}

void ButtonSoundHandler::OnPointerDown() {
  if (BaseAudioManager2D* manager = BaseAudioManager2D::InstanceBase()) {
    manager->PlaySound("button_click");
  }
}

void ButtonSoundHandler::OnPointerUp() {
  if (BaseAudioManager2D* manager = BaseAudioManager2D::InstanceBase()) {
    manager->PlaySound("button_click_release");
  }
}

}  // namespace helperkit
