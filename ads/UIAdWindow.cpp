/*
 * Fills the advertisement window's texts and picture and sends its closing back through one stored
 * callback. Show sets the kind, callback and card, and SetSecondsLeft words the countdown by that
 * kind, so Show comes first. A press reports and then removes the window, CloseQuietly drops the
 * callback before removing it, and OnDestroy reports whatever is still unreported. Authored
 * references are tested before use, so an unset one is skipped.
 */
#include "ads/UIAdWindow.h"

#include "engine/content/TypeBuilder.h"
#include "helper_kit/ui/UIManager.h"

namespace ads {

PF_DEFINE_COMPONENT(UIAdWindow) {
  type.Field("m_titleText", &UIAdWindow::m_titleText);
  type.Field("m_houseCards", &UIAdWindow::m_houseCards);
  type.Field("m_cardPicture", &UIAdWindow::m_cardPicture);
  type.Field("m_cardName", &UIAdWindow::m_cardName);
  type.Field("m_cardLine", &UIAdWindow::m_cardLine);
  type.Field("m_countdownText", &UIAdWindow::m_countdownText);
  type.Field("m_closeButton", &UIAdWindow::m_closeButton);
}

void UIAdWindow::Awake() {
  helperkit::UIWindow::Awake();
  if (engine::Button* button = m_closeButton.Get()) {
    button->OnClick().Add(this, [this] { OnClickedClose(); });
  }
}

void UIAdWindow::Show(AdKind kind, unsigned number, std::function<void()> onClosedByPlayer) {
  m_kind = kind;
  m_onClosedByPlayer = std::move(onClosedByPlayer);
  if (engine::Text* title = m_titleText.Get()) {
    title->SetText(kind == AdKind::Rewarded ? "Watch for your reward" : "Advertisement");
  }
  ShowCard(m_houseCards != nullptr ? m_houseCards->CardFor(number) : nullptr);
}

void UIAdWindow::ShowCard(const AdHouseCard* card) {
  m_card = card;
  if (engine::Image* picture = m_cardPicture.Get()) {
    picture->SetSprite(card != nullptr ? card->m_picture : nullptr);
    // Without a sprite the whole object is hidden; a later card with a picture turns it on again.
    picture->GetGameObject().SetActive(card != nullptr && card->m_picture != nullptr);
  }
  if (engine::Text* name = m_cardName.Get()) {
    name->SetText(card != nullptr ? card->m_name : "");
  }
  if (engine::Text* line = m_cardLine.Get()) {
    line->SetText(card != nullptr ? card->m_line : "");
  }
}

void UIAdWindow::SetSecondsLeft(int seconds) {
  engine::Text* text = m_countdownText.Get();
  if (text == nullptr) {
    return;
  }
  if (seconds <= 0) {
    text->SetText("");
    return;
  }
  text->SetText((m_kind == AdKind::Rewarded ? "Reward in " : "Closes in ") + std::to_string(seconds));
}

// Takes the callback out before calling it, so a second press or an OnDestroy during or after the
// call finds nothing to report.
void UIAdWindow::Report() {
  std::function<void()> report = std::move(m_onClosedByPlayer);
  m_onClosedByPlayer = nullptr;
  if (report) {
    report();
  }
}

void UIAdWindow::OnClickedClose() {
  // Must come before CloseQuietly, which clears the callback and would lose the press.
  Report();
  CloseQuietly();
}

void UIAdWindow::CloseQuietly() {
  m_onClosedByPlayer = nullptr;
  if (helperkit::UIManager* manager = helperkit::UIManager::InstanceBase()) {
    manager->RemoveUIElement(this);
  } else {
    // With no manager to remove it, the window destroys its own game object.
    engine::Destroy(&GetGameObject());
  }
}

void UIAdWindow::OnDestroy() {
  // Gone without its close button (a scene torn down): the advertisement ends with it.
  Report();
}

}  // namespace ads
