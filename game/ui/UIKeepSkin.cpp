/*
 * Offers one skin reward and pays it out when the rewarded button reports a watched advertisement.
 * Enable stores the reward, and OnRVReward takes it out again, gives it through the save data,
 * opens the reward window and closes this one. Declining and Escape go straight to Close and pay
 * nothing.
 */
#include "game/ui/UIKeepSkin.h"

#include "engine/content/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/ads/GameRewardedAdButton.h"
#include "game/currency/RewardDisplay.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/GameUIManager.h"
#include "helper_kit/FoundOnce.h"

namespace game {

PF_DEFINE_COMPONENT(UIKeepSkin) {
  type.Field("m_rvButton", &UIKeepSkin::m_rvButton);
  type.Field("m_skinRewardDisplay", &UIKeepSkin::m_skinRewardDisplay);
  type.Field("m_buttonDecline", &UIKeepSkin::m_buttonDecline);
}

void UIKeepSkin::Awake() {
  helperkit::UIWindow::Awake();
  // The rewarded button's callback resolves this Ref when it runs, and does nothing if the window
  // is gone by then.
  engine::Ref<UIKeepSkin> self(this);
  if (GameRewardedAdButton* button = m_rvButton.Get()) {
    button->Create(
        [self] {
          if (UIKeepSkin* w = self.Get()) {
            w->OnRVReward();
          }
        },
        nullptr, nullptr);
  }
  if (engine::Button* decline = m_buttonDecline.Get()) {
    decline->OnClick().Add(this, [this] { Close(); });
  }
}

void UIKeepSkin::Enable(const Reward& reward) {
  m_reward = reward;
  if (RewardDisplay* display = m_skinRewardDisplay.Get()) {
    display->Create(reward);
  }
}

void UIKeepSkin::Update() {
  helperkit::UIWindow::Update();
  const GameRewardedAdButton* button = m_rvButton.Get();
  const bool adShowing = button != nullptr && button->IsWaitingOnAd();
  // Escape is ignored while the button waits on an advertisement, so that the window is still
  // there to receive the reward.
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !adShowing && !IsClosing()) {
    Close();
  }
}

void UIKeepSkin::Close() {
  if (GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance)) {
    ui->RemoveUIElement(this);
  }
}

void UIKeepSkin::OnRVReward() {
  if (!m_reward.has_value()) {
    return;
  }
  // Copied out and cleared before anything is paid: a repeated callback then finds no reward and
  // returns, while the copy still serves the calls below.
  const Reward reward = *m_reward;
  m_reward.reset();
  if (SaveDataManager* save = GameManager::GetSaveDataManager()) {
    const GameRewardedAdButton* button = m_rvButton.Get();
    save->GiveReward(reward, button != nullptr ? button->m_placementName : std::string(), 0.0f);
  }
  if (GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance)) {
    ui->OpenRewardReceivedWindow(reward);
  }
  Close();
}

}  // namespace game
