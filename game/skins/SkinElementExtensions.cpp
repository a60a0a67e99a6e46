/*
 * Adds three extra behaviours to a skin shop tile: an unlock by visiting a link, an unlock by
 * watching advertisements, and premium markers. Start resolves the tile's components and makes the
 * advertisement button when one is needed, and then Step runs once per Update to bring objects,
 * buttons and the pending grant in line with current ownership. Clicks and watched advertisements
 * arrive as callbacks between those steps: OnClicked only starts a timer that Step later turns
 * into a reward, while OnRVReward reports to the skin system directly.
 */
#include "game/skins/SkinElementExtensions.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/app/Engine.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/IUrlOpener.h"
#include "game/GameManager.h"
#include "game/GameManagerData.h"
#include "game/Reward.h"
#include "game/SkinExtraData.h"
#include "game/ads/GameRewardedAdButton.h"
#include "game/save/SaveDataManager.h"
#include "helper_kit/skins/SkinSystem.h"
#include "helper_kit/skins/SkinUnlockSources.h"
#include "helper_kit/skins/UISkinElement.h"

namespace game {

PF_DEFINE_COMPONENT(SkinElementExtensions) {
  type.Field("m_followLinkObj", &SkinElementExtensions::m_followLinkObj);
  type.Field("m_enableIfPremium", &SkinElementExtensions::m_enableIfPremium);
  type.Field("m_enableIfPremiumUnlocked", &SkinElementExtensions::m_enableIfPremiumUnlocked);
  type.Field("m_rvButtonObj", &SkinElementExtensions::m_rvButtonObj);
}

namespace {

// Step calls this every frame, so SetActive runs only on a real change. An object that was not
// authored is skipped.
void SkinElementExtensionsShow(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get(); o != nullptr && o->IsActiveSelf() != shown) {
    o->SetActive(shown);
  }
}

bool SkinElementExtensionsOwned(int skinIndex) {
  const helperkit::SkinSystem* system = helperkit::SkinSystem::Instance();
  return system != nullptr && system->HasUnlockedSkin(skinIndex);
}

}  // namespace

// Returns -1 when the tile has no UISkinElement; OnRVReward refuses negative indices for that
// reason.
int SkinElementExtensions::SkinIndex() const {
  const helperkit::UISkinElement* element = m_element.Get();
  return element != nullptr ? element->GetSkinIndex() : -1;
}

bool SkinElementExtensions::IsUnlockableViaFollowLink() const {
  const helperkit::UISkinElement* element = m_element.Get();
  return element != nullptr && element->GetSkinData().HasFlag(helperkit::SkinFlags::SpecialPopup1);
}

bool SkinElementExtensions::IsPremium() const {
  const helperkit::UISkinElement* element = m_element.Get();
  return element != nullptr && element->GetSkinData().HasFlag(helperkit::SkinFlags::SpecialPopup2);
}

void SkinElementExtensions::Start() {
  m_element = GetComponent<helperkit::UISkinElement>();
  m_button = GetComponent<engine::Button>();
  if (engine::Button* button = m_button.Get()) {
    button->OnClick().Add(this, [this] { OnClicked(); });
  }
  m_timerGiveReward.Stop();
  const helperkit::UISkinElement* element = m_element.Get();
  if (element != nullptr && element->GetSkinData().HasFlag(helperkit::SkinFlags::WatchRV) &&
      !SkinElementExtensionsOwned(element->GetSkinIndex())) {
    engine::GameObject* holder = m_rvButtonObj.Get() != nullptr ? m_rvButtonObj.Get() : &GetGameObject();
    auto* button = holder->AddComponent<GameRewardedAdButton>();
    std::string name = element->GetSkinData().m_name;
    // Only the copy is lowered, because OnClicked looks the skin up by its m_name as written:
    // "Blue" gives "rv_skin_watchcount_blue". The unsigned char parameter matters, since
    // std::tolower is undefined for negative char values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    button->m_placementName = "skin_selection";
    button->m_rewardedTypeName = "rv_skin_watchcount_" + name;
    engine::Ref<SkinElementExtensions> self(this);
    button->Create(
        [self] {
          // The tile may be gone by the time the advertisement ends, so the callback goes through
          // a Ref and checks it instead of capturing this.
          if (SkinElementExtensions* e = self.Get()) {
            e->OnRVReward();
          }
        },
        nullptr, nullptr);
    m_rvButton = button;
  }
  m_started = true;
  Step();
}

void SkinElementExtensions::Update() {
  if (m_started) {
    Step();
  }
}

void SkinElementExtensions::Step() {
  // Ownership is read once, before the grant further down, so a skin given in this step hides its
  // link object in the next one.
  m_timerGiveReward.UpdateUnscaled();
  const int index = SkinIndex();
  const bool owned = SkinElementExtensionsOwned(index);
  SkinElementExtensionsShow(m_followLinkObj, IsUnlockableViaFollowLink() && !owned);
  if (GameRewardedAdButton* rv = m_rvButton.Get()) {
    if (owned) {
      // Owned by another route (a purchase, a random unlock, a reward): the button would only
      // start an advertisement that gives nothing.
      engine::Destroy(rv);
      // Destroy is deferred, so the reference is cleared here for the check below to see at once
      // that the button is gone.
      m_rvButton = nullptr;
    } else {
      const SaveDataManager* save = GameManager::GetSaveDataManager();
      // Without save data the player counts as having completed 0 levels, so a skin that requires
      // 3 stays unavailable.
      const int completed = save != nullptr ? save->GetNumLevelsCompleted() : 0;
      rv->SetInteractable(completed >= m_element->GetSkinData().m_requiredCompletedLevelCount);
    }
  }
  // An advertisement button on the tile's own object shares it with the tile's button. Enabling
  // that one here would work against the level requirement just applied, so it is left alone in
  // that case.
  if (m_rvButton.Get() == nullptr || m_rvButtonObj.Get() != nullptr) {
    if (engine::Button* button = m_button.Get()) {
      button->SetInteractable(true);
    }
  }
  if (m_timerGiveReward.Elapsed()) {
    // Stopped first, so that one elapsed delay gives one reward instead of one per frame.
    m_timerGiveReward.Stop();
    if (SaveDataManager* save = GameManager::GetSaveDataManager()) {
      Reward reward;
      reward.type = RewardType::Skin;
      reward.skinIndex = index;
      reward.currencyAmount = 0;
      save->GiveReward(reward, helperkit::SkinUnlockSources::kUnlockSkinViaFollowLink, 0.0f);
    }
  }
  const helperkit::UISkinElement* element = m_element.Get();
  const bool unlocked = element != nullptr && element->GetUnlocked();
  SkinElementExtensionsShow(m_enableIfPremium, IsPremium() && !unlocked);
  SkinElementExtensionsShow(m_enableIfPremiumUnlocked, IsPremium() && unlocked);
}

void SkinElementExtensions::OnClicked() {
  // Any state but Disabled means a grant is pending; a second click then neither reopens the page
  // nor restarts the delay.
  if (!IsUnlockableViaFollowLink() || m_timerGiveReward.State() != helperkit::TimerState::Disabled) {
    return;
  }
  const helperkit::UISkinElement* element = m_element.Get();
  if (element == nullptr || SkinElementExtensionsOwned(element->GetSkinIndex())) {
    return;
  }
  const SkinExtraData* extra = GameManager::Data().GetSkinExtraData(element->GetSkinData().m_name);
  if (extra == nullptr) {
    return;
  }
  engine::Engine* engine = engine::Engine::TryGet();
  // The skin is the thanks for visiting the page: a page that did not open gives nothing.
  if (engine == nullptr || !engine->UrlOpener().Open(extra->followLinkUrl)) {
    engine::Log::Warning("skin shop: the page of '" + element->GetSkinData().m_name +
                         "' could not be opened");
    return;
  }
  m_timerGiveReward.Start(GameManager::Data().m_skinUnlockByFollowLinkDelay, false);
}

void SkinElementExtensions::OnRVReward() {
  helperkit::SkinSystem* system = helperkit::SkinSystem::Instance();
  const int index = SkinIndex();
  if (system == nullptr || index < 0) {
    return;
  }
  system->AddRVWatchCount(index, helperkit::SkinUnlockSources::kRvSkinSelectionWatchCount);
  if (system->HasUnlockedSkin(index)) {
    if (GameRewardedAdButton* rv = m_rvButton.Get()) {
      // This runs inside the button's own callback, which the deferred Destroy allows. Clearing
      // the reference afterwards keeps Step from destroying the button again.
      engine::Destroy(rv);
    }
    m_rvButton = nullptr;
  }
}

}  // namespace game
