/*
 * Turns a click on a button into a request to open an address: Awake finds the button and
 * subscribes to it, and the click handler passes the stored address to the platform.
 */
#include "helper_kit/ui/UIHyperLinkButton.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIHyperLinkButton) {
  type.Field("m_URL", &UIHyperLinkButton::m_URL);
  type.Field("m_button", &UIHyperLinkButton::m_button);
}

void UIHyperLinkButton::Awake() {
  if (m_button.Get() == nullptr) {
    m_button = GetComponent<engine::Button>();
  }
  if (engine::Button* button = m_button.Get()) {
    // The address is read at each click, so an m_URL set after Awake still takes effect.
    button->OnClick().Add(this, [this] { OnClicked(); });
  }
}

void UIHyperLinkButton::OnClicked() {
  if (m_URL.empty()) {
    return;
  }
  if (!engine::Application::OpenURL(m_URL)) {
    engine::Log::Warning("link not opened: " + m_URL);
  }
}

void UIHyperLinkButton::SetLabel(const std::string& label) {
  if (engine::Text* text = GetComponentInChildren<engine::Text>(true)) {
    text->SetText(label);
  }
}

}  // namespace helperkit
