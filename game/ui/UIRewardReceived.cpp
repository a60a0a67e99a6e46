/*
 * Displays a received reward for a short time while holding one pause of the game. Create fills
 * the display, starts the timer and takes the pause; Update waits for the timer and asks for
 * removal. The pause is given back from StartClose or OnDestroy, whichever comes first, with
 * m_holdsPause keeping the two from releasing it twice.
 */
#include "game/ui/UIRewardReceived.h"

#include "engine/content/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/ui/UIManager.h"

namespace game {

PF_DEFINE_COMPONENT(UIRewardReceived) {
  type.Field("m_closeTime", &UIRewardReceived::m_closeTime);
  type.Field("m_rewardDisplay", &UIRewardReceived::m_rewardDisplay);
}

void UIRewardReceived::Create(const Reward& reward) {
  if (RewardDisplay* display = m_rewardDisplay.Get()) {
    display->Create(reward);
  }
  m_closeTimer.Start(m_closeTime, false);
  // A repeated Create restarts the timer but takes no second pause, since just one is given back.
  if (!m_holdsPause) {
    helperkit::TimeScaleManager::Pause();
    m_holdsPause = true;
  }
}

void UIRewardReceived::Update() {
  // Unscaled, because the element's own pause would otherwise hold up the timer that ends it.
  m_closeTimer.UpdateUnscaled();
  if (!m_closeTimer.Elapsed()) {
    return;
  }
  m_closeTimer.Stop();
  if (helperkit::UIManager* manager =
          helperkit::FoundOnce(m_uiManager, &helperkit::UIManager::InstanceBase)) {
    manager->RemoveUIElement(this);
  } else {
    StartClose(helperkit::FinalAction::DestroySelf);
  }
}

void UIRewardReceived::StartClose(helperkit::FinalAction finalAction) {
  helperkit::UIElement::StartClose(finalAction);
  ReleasePause();
}

void UIRewardReceived::OnDestroy() {
  // Gone without closing (the scene torn down): the pause must not outlive the element.
  ReleasePause();
}

void UIRewardReceived::ReleasePause() {
  if (m_holdsPause) {
    // Cleared before the call, so a later OnDestroy finds nothing left to release.
    m_holdsPause = false;
    helperkit::TimeScaleManager::Unpause();
  }
}

}  // namespace game
