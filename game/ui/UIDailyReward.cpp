/*
 * Turns the saved start index and unlocked count into one week of slots and handles the claims on
 * them. WeekView is plain arithmetic on those numbers; UpdateRewardItems feeds it from the save
 * data and passes the result to the items, the reward displays and the two claim buttons. A free
 * claim goes straight to ClaimAndShow, while a watched advertisement first raises the unlocked
 * count and afterwards stamps the time and saves. Awake has to run before the first redraw,
 * because it fills the display list that the redraw indexes.
 */
#include "game/ui/UIDailyReward.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"
#include "game/GameManager.h"
#include "game/ads/GameRewardedAdButton.h"
#include "game/currency/RewardDisplay.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/GameUIManager.h"
#include "game/ui/UIDailyRewardItem.h"
#include "game/ui/UITextFormat.h"
#include "helper_kit/FoundOnce.h"

namespace game {

PF_DEFINE_COMPONENT(UIDailyReward) {
  type.Field("m_items", &UIDailyReward::m_items);
  type.Field("m_buttonClaim", &UIDailyReward::m_buttonClaim);
  type.Field("m_rvButtonClaim", &UIDailyReward::m_rvButtonClaim);
  type.Field("m_buttonClose", &UIDailyReward::m_buttonClose);
  type.Field("m_dayFormat", &UIDailyReward::m_dayFormat);
}

std::vector<UIDailyReward::SlotView> UIDailyReward::WeekView(int numSlots, int startIndex, int count,
                                                             int numRewards) {
  std::vector<SlotView> view(static_cast<size_t>(std::max(numSlots, 0)));
  if (numSlots <= 0) {
    return view;
  }
  // Integer division finds the week's first day. With 7 slots, start index 9, 2 unlocked and 14
  // rewards it is 7: rewards 7 and 8 are claimed, 9 and 10 unlocked with 9 highlighted, 11 to 13
  // locked.
  const int weekStart = (startIndex / numSlots) * numSlots;
  bool highlighted = false;
  for (int i = 0; i < numSlots; ++i) {
    int index = weekStart + i;
    // With all 28 of 28 rewards claimed, the start index 28 gives a week of 28 to 34; stepping
    // back 7 shows 21 to 27, the last week, all claimed.
    if (index >= numRewards) {
      index -= numSlots;
    }
    SlotView& slot = view[static_cast<size_t>(i)];
    // A calendar shorter than the week is refused by the content check; should one get here, the
    // slot shows nothing rather than read before the list.
    if (index < 0 || index >= numRewards) {
      continue;
    }
    slot.rewardIndex = index;
    if (index < startIndex) {
      slot.state = DailyRewardItemState::Claimed;
    } else if (index < startIndex + count) {
      slot.state = DailyRewardItemState::Unlocked;
      slot.highlighted = !highlighted;
      highlighted = true;
    } else {
      slot.state = DailyRewardItemState::Locked;
    }
  }
  return view;
}

void UIDailyReward::Awake() {
  helperkit::UIWindow::Awake();
  if (engine::Button* claim = m_buttonClaim.Get()) {
    claim->OnClick().Add(this, [this] { OnClickedClaim(); });
  }
  if (engine::Button* close = m_buttonClose.Get()) {
    close->OnClick().Add(this, [this] { OnClickedClose(); });
  }
  // A missing slot gets an empty Ref, so that both lists share the same indices; UpdateRewardItems
  // relies on that.
  for (const engine::Ref<UIDailyRewardItem>& item : m_items) {
    const UIDailyRewardItem* slot = item.Get();
    m_rewardDisplays.push_back(slot != nullptr ? slot->m_rewardDisplay : engine::Ref<RewardDisplay>());
  }
  if (GameRewardedAdButton* rv = m_rvButtonClaim.Get()) {
    // The callback holds a Ref instead of the raw pointer and resolves it when called, so it does
    // nothing if the window no longer resolves.
    engine::Ref<UIDailyReward> self(this);
    rv->Create(
        [self] {
          if (UIDailyReward* window = self.Get()) {
            window->OnRVReward();
          }
        },
        nullptr, nullptr);
  }
}

void UIDailyReward::OnEnable() {
  helperkit::UIWindow::OnEnable();
  UpdateRewardItems();
}

void UIDailyReward::Update() {
  helperkit::UIWindow::Update();
  UpdateRewardItems();
}

void UIDailyReward::UpdateRewardItems() {
  const SaveDataManager* save = GameManager::GetSaveDataManager();
  if (save == nullptr) {
    return;
  }
  const std::vector<Reward>& rewards = save->DailyRewards();
  const SaveData& data = save->Data();
  // The view has one entry per item, which is what makes view[i] below valid.
  const std::vector<SlotView> view = WeekView(static_cast<int>(m_items.size()), data.m_dailyRewardStartIndex,
                                              data.m_dailyRewardCount, static_cast<int>(rewards.size()));
  bool anyAvailable = false;
  for (size_t i = 0; i < m_items.size(); ++i) {
    UIDailyRewardItem* item = m_items[i].Get();
    if (item == nullptr) {
      continue;
    }
    const SlotView& slot = view[i];
    if (RewardDisplay* display = m_rewardDisplays[i].Get(); display != nullptr && slot.rewardIndex >= 0) {
      display->Create(rewards[static_cast<size_t>(slot.rewardIndex)]);
    }
    item->SetDayText(UITextFormat::Arg0(m_dayFormat, std::to_string(i + 1)));
    item->SetHighlighted(slot.highlighted);
    item->SetState(slot.state);
    anyAvailable = anyAvailable || slot.state == DailyRewardItemState::Unlocked;
  }
  if (engine::Button* claim = m_buttonClaim.Get()) {
    claim->GetGameObject().SetActive(anyAvailable);
  }
  // Neither button shows when nothing is unlocked and the save data allows no advertisement
  // reward.
  if (GameRewardedAdButton* rv = m_rvButtonClaim.Get()) {
    rv->GetGameObject().SetActive(!anyAvailable && save->IsAbleToGetDailyRewardRV());
  }
}

void UIDailyReward::ClaimAndShow() {
  SaveDataManager* save = GameManager::GetSaveDataManager();
  if (save == nullptr) {
    return;
  }
  const SaveData& data = save->Data();
  const std::vector<Reward>& rewards = save->DailyRewards();
  // A copy, because data refers to the live save: the reward shown after the claim must be the one
  // that was next before it.
  const int next = data.m_dailyRewardStartIndex;
  const bool claimable = data.m_dailyRewardCount > 0 && next >= 0 && next < static_cast<int>(rewards.size());
  // Read before the claim: a skin is no longer payable once it is unlocked.
  const bool pays = claimable && save->CanGiveReward(rewards[static_cast<size_t>(next)]);
  save->ClaimNextDailyReward();
  if (pays) {
    if (GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance)) {
      ui->OpenRewardReceivedWindow(rewards[static_cast<size_t>(next)]);
    }
  }
}

void UIDailyReward::OnClickedClaim() {
  ClaimAndShow();
  UpdateRewardItems();
}

void UIDailyReward::OnRVReward() {
  SaveDataManager* save = GameManager::GetSaveDataManager();
  if (save == nullptr || save->HasClaimedAllDailyRewards()) {
    return;
  }
  // Has to come before the claim: with start index 3 and count 0, the count becomes 1 and
  // ClaimAndShow finds reward 3 claimable.
  ++save->Data().m_dailyRewardCount;
  ClaimAndShow();
  // Stamped before Save, so that the file holds the claim and its time together.
  save->SetTimeSinceLastDailyRewardRVNow();
  // The player watched an advertisement for it: a crash before the next save point must not take
  // it away again.
  save->Save();
  UpdateRewardItems();
}

void UIDailyReward::OnClickedClose() {
  if (GameUIManager* ui = helperkit::FoundOnce(m_gameUi, &GameUIManager::Instance)) {
    ui->DeactivateUIElement(this);
  }
}

}  // namespace game
