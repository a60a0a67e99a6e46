/*
 * Subscribes to the button on its object at Start and looks up the analytics manager on each
 * click, so a click made while there is none is dropped.
 */
#include "game/ButtonClickTracker.h"

#include "engine/content/TypeBuilder.h"
#include "game/FacebookManager.h"

namespace game {

PF_DEFINE_COMPONENT(ButtonClickTracker) {
  type.Field("m_eventName", &ButtonClickTracker::m_eventName);
}

void ButtonClickTracker::Start() {
  m_button = GetComponent<engine::Button>();
  if (engine::Button* button = m_button.Get()) {
    button->OnClick().Add(this, [this] {
      if (FacebookManager* analytics = FacebookManager::Instance()) {
        analytics->LogAppEvent(m_eventName, nullptr);
      }
    });
  }
}

}  // namespace game
