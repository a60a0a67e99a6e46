#include "helper_kit/ui/UIMessageBox.h"

#include <memory>

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/events/UIMessageBoxClickedEvent.h"

namespace helperkit {

PF_DEFINE_COMPONENT(UIMessageBox) {
  type.Field("m_textTitle", &UIMessageBox::m_textTitle);
  type.Field("m_textMessage", &UIMessageBox::m_textMessage);
  type.Field("m_buttons", &UIMessageBox::m_buttons);
  type.Field("m_buttonTypeMask", &UIMessageBox::m_buttonTypeMask);
}

namespace {
constexpr MessageBoxResponse kMessageBoxResponses[] = {MessageBoxResponse::OK, MessageBoxResponse::Cancel,
                                                       MessageBoxResponse::Yes, MessageBoxResponse::No};

// Button position of a response (its bit), or -1 for a value that is not one response.
int MessageBoxButtonIndex(MessageBoxResponse response) {
  for (int i = 0; i < 4; ++i) {
    if (kMessageBoxResponses[i] == response) {
      return i;
    }
  }
  return -1;
}
}  // namespace

void UIMessageBox::Awake() {
  UIWindow::Awake();
  // The manager's MessageBoxEvent drives the box's sounds, not the window events.
  SetSoundsEnabled(false);
  for (size_t i = 0; i < m_buttons.size() && i < 4; ++i) {
    if (engine::Button* button = m_buttons[i].Get()) {
      const MessageBoxResponse response = kMessageBoxResponses[i];
      button->OnClick().Add(this, [this, response] { OnClicked(response); });
    }
  }
}

void UIMessageBox::Update() {
  UIWindow::Update();
  // A box on its way out (closing, or removed without an animation) answers no more: otherwise
  // the back key would repeat the response every frame of the closing.
  if (IsClosing() || GetRemoved()) {
    return;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
      MessageBoxButtonIndex(m_backButtonResponse) >= 0) {
    OnClicked(m_backButtonResponse);
  }
}

std::string UIMessageBox::GetTitle() const {
  return m_textTitle ? m_textTitle->GetText() : std::string();
}

void UIMessageBox::SetTitle(const std::string& title) {
  if (engine::Text* text = m_textTitle.Get()) {
    text->SetText(title);
  }
}

std::string UIMessageBox::GetMessage() const {
  return m_textMessage ? m_textMessage->GetText() : std::string();
}

void UIMessageBox::SetMessage(const std::string& message) {
  if (engine::Text* text = m_textMessage.Get()) {
    text->SetText(message);
  }
}

void UIMessageBox::SetButtonTypeMask(int mask) {
  m_buttonTypeMask = mask;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (engine::Button* button = m_buttons[i].Get()) {
      button->GetGameObject().SetActive(i < 31 && (mask & (1 << i)) != 0);
    }
  }
}

void UIMessageBox::SetButtonText(MessageBoxResponse response, const std::string& text) {
  const int index = MessageBoxButtonIndex(response);
  if (index < 0 || index >= static_cast<int>(m_buttons.size()) || !m_buttons[static_cast<size_t>(index)]) {
    return;
  }
  if (auto* label = m_buttons[static_cast<size_t>(index)]->GetComponentInChildren<engine::Text>(true)) {
    label->SetText(text);
  }
}

void UIMessageBox::InvokeCallback(MessageBoxResponse response) {
  if (m_onClickedCallback) {
    // A copy: the callback may close the box and set a new one.
    OnMessageBoxCallback callback = m_onClickedCallback;
    callback(response, *this, m_userData);
  }
}

void UIMessageBox::OnClicked(MessageBoxResponse response) {
  InvokeCallback(response);
  EventManager::QueueEvent(std::make_unique<UIMessageBoxClickedEvent>(response));
}

void UIMessageBox::SetInteractable(bool interactable) {
  SetInteractableFlag(interactable);
  for (const engine::Ref<engine::Button>& button : m_buttons) {
    if (engine::Button* b = button.Get()) {
      b->SetInteractable(interactable);
    }
  }
}

}  // namespace helperkit
