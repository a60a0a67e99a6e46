/*
 * Shows the result of a lost attempt and turns the retry button into a request to play again.
 * Awake connects the button, and OnEnable refills both captions on each opening, from the running
 * level and the save data. Retrying asks for an interstitial, starts the closing and then raises a
 * signal; the window itself reloads nothing.
 */
#include "game/ui/UILoseScreen.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/UITextFormat.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/HelperFunctionsFormat.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

// Static, so listeners can connect without having a window at hand.
engine::Signal<> UILoseScreen::OnLoseRetry;

PF_DEFINE_COMPONENT(UILoseScreen) {
  type.Field("m_buttonRetry", &UILoseScreen::m_buttonRetry);
  type.Field("m_textScore", &UILoseScreen::m_textScore);
  type.Field("m_textHighscore", &UILoseScreen::m_textHighscore);
  type.Field("m_highscoreFormat", &UILoseScreen::m_highscoreFormat);
  type.Field("m_noHighscoreText", &UILoseScreen::m_noHighscoreText);
}

void UILoseScreen::Awake() {
  helperkit::UIWindow::Awake();
  if (engine::Button* button = m_buttonRetry.Get()) {
    button->OnClick().Add(this, [this] { OnClickedRetry(); });
  }
}

void UILoseScreen::OnEnable() {
  helperkit::UIWindow::OnEnable();
  if (engine::Text* text = m_textScore.Get()) {
    // With no running level the score reads 0.
    const LevelManager* level = LevelManager::Instance();
    text->SetText(
        helperkit::HelperFunctionsFormat::FormatLongNumber(level != nullptr ? level->GetScore() : 0));
  }
  if (engine::Text* text = m_textHighscore.Get()) {
    const SaveDataManager* save = GameManager::GetSaveDataManager();
    text->SetText(
        HighscoreCaption(save != nullptr ? save->LevelHighscore(GameManager::CurrentLevelIndex()) : 0));
  }
}

std::string UILoseScreen::HighscoreCaption(int highscore) const {
  // Zero is also what OnEnable passes without save data. With the default texts, 0 gives "BEST -"
  // and 250 gives "BEST 250".
  if (highscore <= 0) {
    return m_noHighscoreText;
  }
  return UITextFormat::Arg0(m_highscoreFormat, helperkit::HelperFunctionsFormat::FormatLongNumber(highscore));
}

void UILoseScreen::OnClickedRetry() {
  if (IsClosing() || !GetGameObject().IsActiveInHierarchy()) {
    return;
  }
  GameManager::ShowInterstitial(kRetryInterstitialPlacement, false);
  if (helperkit::UIManager* manager =
          helperkit::FoundOnce(m_uiManager, &helperkit::UIManager::InstanceBase)) {
    manager->CloseUIElement(this);
  } else {
    // With no UI manager the window closes itself, disabled and not destroyed.
    StartClose(helperkit::FinalAction::DisableSelf);
  }
  // Raised last, when the interstitial has been asked for and the closing requested.
  OnLoseRetry.Invoke();
}

}  // namespace game
