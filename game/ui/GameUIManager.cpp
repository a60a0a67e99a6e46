/*
 * Opens the game's windows from authored templates and decides when the automatic ones appear.
 * Level results and level changes arrive as callbacks that mostly just start or stop timers or set
 * a flag; Update then acts on them, so the order of its steps matters. After a win, UpdateWinState
 * walks through m_winState from the interstitial to an optional keep-skin offer, the win screen
 * and the leaderboard, moving on when the pop-up layers are clear. Awake must run before level
 * changes are announced, and Init before Update does any of the game's own work.
 */
#include "game/ui/GameUIManager.h"

#include <algorithm>
#include <functional>

#include "engine/content/TypeBuilder.h"
#include "engine/platform/Application.h"
#include "engine/scene/TemplateCheck.h"
#include "game/GameManager.h"
#include "game/GameManagerData.h"
#include "game/LevelManager.h"
#include "game/UILayer.h"
#include "game/save/SaveDataManager.h"
#include "game/ui/HUD.h"
#include "game/ui/UIBonusLevelPrompt.h"
#include "game/ui/UIDailyReward.h"
#include "game/ui/UIKeepSkin.h"
#include "game/ui/UILeaderboard.h"
#include "game/ui/UIRewardReceived.h"
#include "game/ui/UISettings.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/FoundOnce.h"
#include "helper_kit/TimeScaleManager.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "helper_kit/skins/UISkinUnlock.h"
#include "helper_kit/ui/UIMoveToTarget.h"
#include "helper_kit/ui/UIPrivacyPolicy.h"
#include "helper_kit/ui/UIWindow.h"

namespace game {

PF_DEFINE_COMPONENT(GameUIManager) {
  type.Field("m_hudPrefab", &GameUIManager::m_hudPrefab);
  type.Field("m_winScreenPrefab", &GameUIManager::m_winScreenPrefab);
  type.Field("m_loseScreenPrefab", &GameUIManager::m_loseScreenPrefab);
  type.Field("m_skinSelectionPrefab", &GameUIManager::m_skinSelectionPrefab);
  type.Field("m_skinSelectionPrefab2", &GameUIManager::m_skinSelectionPrefab2);
  type.Field("m_settingsPrefab", &GameUIManager::m_settingsPrefab);
  type.Field("m_keepSkinPrefab", &GameUIManager::m_keepSkinPrefab);
  type.Field("m_rewardReceivedPrefab", &GameUIManager::m_rewardReceivedPrefab);
  type.Field("m_levelSelectionPrefab", &GameUIManager::m_levelSelectionPrefab);
  type.Field("m_bonusLevelPromptPrefab", &GameUIManager::m_bonusLevelPromptPrefab);
  type.Field("m_checkInternetPrefab", &GameUIManager::m_checkInternetPrefab);
  type.Field("m_dailyRewardPrefab", &GameUIManager::m_dailyRewardPrefab);
  type.Field("m_leaderboardPrefab", &GameUIManager::m_leaderboardPrefab);
}

namespace {

// The helper library takes layers as plain ints. IsPopupWindowOnScreen relies on their order: it
// looks at layers from PopupWindow up to, but not including, Debug.
constexpr int kGameUiDefaultLayer = static_cast<int>(UILayer::Default);
constexpr int kGameUiPopupLayer = static_cast<int>(UILayer::PopupWindow);
constexpr int kGameUiMessageBoxLayer = static_cast<int>(UILayer::MessageBox);
constexpr int kGameUiDebugLayer = static_cast<int>(UILayer::Debug);
/// Seconds the sequence waits after asking for the interstitial, so that an advertisement that
/// shows has paused the game before the next window opens.
constexpr float kGameUiAdGraceSeconds = 1.0f;

}  // namespace

GameUIManager* GameUIManager::Instance() {
  return dynamic_cast<GameUIManager*>(helperkit::UIManager::InstanceBase());
}

HUD* GameUIManager::GetHud() const {
  return m_hud.Get();
}

UIKeepSkin* GameUIManager::GetKeepSkinWindow() const {
  return m_keepSkinWindow.Get();
}

// Listening starts here and not in Init, so a level change announced before the UI manager is
// registered still reaches OnEvent, which queues it.
void GameUIManager::Awake() {
  helperkit::UIManager::Awake();
  helperkit::EventManager::AddListener(this, helperkit::LoadingScenePrefabEvent::ID);
}

// The base Init comes first because the windows opened below go through the base manager. The
// level callbacks are added here too, so a level that ends before Init starts no result timer.
void GameUIManager::Init(helperkit::IPrivacyPolicySaveData* privacyPolicySaveData,
                         helperkit::IPrivacyPolicyIsIngame* privacyPolicyIsIngame, int messageBoxLayer,
                         int popupWindowLayer, int blackBackgroundLayer, int debugUILayer,
                         int privacyPolicyLayer) {
  helperkit::UIManager::Init(privacyPolicySaveData, privacyPolicyIsIngame, messageBoxLayer, popupWindowLayer,
                             blackBackgroundLayer, debugUILayer, privacyPolicyLayer);
  UISettings::ApplySavedPreferences();
  // The settings' privacy button reopens the consent window on its data settings, so a consent
  // is withdrawn as easily as it was given. Without a consent window the button stays hidden.
  UISettings::SetPrivacyPolicyHandler(m_privacyPolicyPrefab != nullptr ? std::function<void()>([] {
    helperkit::UIPrivacyPolicy::OpenDataSettings();
  })
                                                                       : std::function<void()>());
  if (m_hudPrefab != nullptr) {
    m_hud = dynamic_cast<HUD*>(ActivateUniqueUIElement(m_hudPrefab.get(), helperkit::UILifeTime::Permanent,
                                                       false, kGameUiDefaultLayer));
  }
  LevelManager::OnLevelCompleted().Add(this, [this](int level) { OnLevelCompleted(level); });
  LevelManager::OnLevelFailed().Add(this, [this](int level) { OnLevelFailed(level); });
  const SaveDataManager* save = GameManager::GetSaveDataManager();
  if (save != nullptr && save->IsAbleToGetDailyReward()) {
    ShowDailyRewardWindow();
  }
}

void GameUIManager::CheckContent(engine::TemplateCheck& check) const {
  // The week view shows a whole week of the calendar: a calendar shorter than the week would
  // leave days with nothing to show.
  const UIDailyReward* daily = m_dailyRewardPrefab != nullptr && m_dailyRewardPrefab->Root() != nullptr
                                   ? m_dailyRewardPrefab->Root()->GetComponent<UIDailyReward>()
                                   : nullptr;
  if (daily == nullptr) {
    return;
  }
  // Looks for the GameManager from the top of this object's own hierarchy, inactive objects
  // included, and not through GameManager::Instance().
  const engine::Transform* top = &GetTransform();
  while (top->GetParent() != nullptr) {
    top = top->GetParent();
  }
  const GameManager* game = top->GetGameObject().GetComponentInChildren<GameManager>(true);
  if (game == nullptr || game->m_data == nullptr) {
    return;
  }
  const size_t slots = daily->m_items.size();
  const size_t rewards = game->m_data->m_dailyRewards.size();
  // Only a calendar that is too short is a problem: 7 slots with 6 rewards is reported, while 7
  // slots with 7 or 30 rewards passes.
  if (rewards < slots) {
    check.Problem(*this, {{this, "m_dailyRewardPrefab"}, {game, "m_data"}},
                  "the daily-reward window shows " + std::to_string(slots) +
                      " days but the tuning record's calendar (m_dailyRewards) holds only " +
                      std::to_string(rewards) + " rewards");
  }
}

// Opens nothing itself. Update sees the timer elapse and starts the post-win sequence, unless a
// level change stops the timer first.
void GameUIManager::OnLevelCompleted(int /*level*/) {
  m_winScreenTimer.Start(GameManager::Data().m_winScreenDelay, false);
}

void GameUIManager::OnLevelFailed(int /*level*/) {
  m_loseScreenTimer.Start(GameManager::Data().m_loseScreenDelay, false);
}

// Starts from the base class's count of open pop-ups and corrects it in two ways: a window still
// closing makes the answer true at once, and flying coins are subtracted. With one window and two
// coins the count is 3 - 2 = 1, so the sequence waits; with two coins alone it is 0 and the
// sequence goes on.
bool GameUIManager::IsPopupWindowOnScreen() const {
  int flying = 0;
  if (const engine::Transform* parent = GetParentOfElements()) {
    for (int child = GetStartChildIndex(); child < parent->GetChildCount(); ++child) {
      const helperkit::UIElement* element = ElementAtChild(child);
      if (element == nullptr || !element->IsActiveAndEnabled() || element->GetLayer() < kGameUiPopupLayer ||
          element->GetLayer() >= kGameUiDebugLayer) {
        continue;
      }
      // A closing window no longer counts as open, but it is still on the screen.
      if (element->IsClosing() && dynamic_cast<const helperkit::UIWindow*>(element) != nullptr) {
        return true;
      }
      // Coins flying to the counter after a payout count as open pop-ups, but the sequence does
      // not wait for them to land. One that has landed is no longer counted, though its object
      // goes only at the end of the frame.
      if (!element->IsClosing() && !element->GetRemoved() &&
          dynamic_cast<const helperkit::UIMoveToTarget*>(element) != nullptr) {
        // Must count only coins that PopupWindowCount still includes. If a landed coin were
        // counted here, one open window would give 1 - 1 = 0 and the sequence would open the next
        // window over it.
        ++flying;
      }
    }
  }
  return PopupWindowCount() - flying > 0;
}

// Covers just the two delays. Once a delay has elapsed this is false again, even while the
// post-win sequence is still in progress.
bool GameUIManager::IsInLevelStateTransition() const {
  return m_winScreenTimer.State() == helperkit::TimerState::Running ||
         m_loseScreenTimer.State() == helperkit::TimerState::Running;
}

// Returns null for a template that was not authored. UpdateWinState depends on that result to
// notice a missing leaderboard and continue without it.
helperkit::UIElement* GameUIManager::OpenPopup(const std::shared_ptr<engine::Template>& prefab, int layer) {
  if (prefab == nullptr) {
    return nullptr;
  }
  return ActivateUniqueUIElement(prefab.get(), helperkit::UILifeTime::Permanent, true, layer);
}

helperkit::UIElement* GameUIManager::ShowWinScreen() {
  return OpenPopup(m_winScreenPrefab, kGameUiPopupLayer);
}

helperkit::UIElement* GameUIManager::ShowLevelSelection() {
  helperkit::UIElement* window = OpenPopup(m_levelSelectionPrefab, kGameUiPopupLayer);
  m_levelSelection = window;
  return window;
}

helperkit::UIElement* GameUIManager::ShowDailyRewardWindow() {
  return OpenPopup(m_dailyRewardPrefab, kGameUiPopupLayer);
}

helperkit::UIElement* GameUIManager::ShowSettings() {
  return OpenPopup(m_settingsPrefab, kGameUiPopupLayer);
}

// A window whose root is not a UISkinUnlock still opens and is returned, but is not enabled as a
// shop.
helperkit::UIElement* GameUIManager::ShowSkinSelection(bool second) {
  helperkit::UIElement* window =
      OpenPopup(second ? m_skinSelectionPrefab2 : m_skinSelectionPrefab, kGameUiPopupLayer);
  if (auto* shop = dynamic_cast<helperkit::UISkinUnlock*>(window)) {
    shop->Enable();
  }
  return window;
}

helperkit::UIElement* GameUIManager::ShowCheckInternetWindow() {
  return OpenPopup(m_checkInternetPrefab, kGameUiMessageBoxLayer);
}

// A higher score gives a smaller rank until the floor of 100: score 0 gives 30000, 7,000,000 gives
// 29000, and from 209,300,000 on the result stays 100. The explicit int64_t lets std::max compare
// the int literal with the 64-bit value.
int64_t GameUIManager::LeaderboardTopRank(int64_t playerScore) {
  return std::max<int64_t>(100, 30000 - playerScore / 7000);
}

helperkit::UIElement* GameUIManager::ShowLeaderboard() {
  helperkit::UIElement* window = OpenPopup(m_leaderboardPrefab, kGameUiPopupLayer);
  if (auto* leaderboard = dynamic_cast<UILeaderboard*>(window)) {
    const SaveDataManager* save = GameManager::GetSaveDataManager();
    const int64_t playerScore = save != nullptr ? save->Data().m_leaderboardTotalScore : 0;
    // The narrowing to int loses nothing for scores of zero or more, since their ranks lie between
    // 100 and 30000.
    leaderboard->Enable(playerScore, static_cast<int>(LeaderboardTopRank(playerScore)));
  }
  return window;
}

helperkit::UIElement* GameUIManager::OpenRewardReceivedWindow(const Reward& reward) {
  if (m_rewardReceivedPrefab == nullptr) {
    return nullptr;
  }
  // Uses AddUIElement, not the unique variant, so that several rewards can each have a window of
  // their own.
  helperkit::UIElement* window =
      AddUIElement(m_rewardReceivedPrefab.get(), helperkit::UILifeTime::Permanent, true, kGameUiPopupLayer);
  if (auto* received = dynamic_cast<UIRewardReceived*>(window)) {
    received->Create(reward);
  }
  return window;
}

bool GameUIManager::TryOpenBonusLevelPrompt(int levelIndex) {
  const helperkit::UIElement* existing = m_bonusLevelPrompt.Get();
  // A prompt already showing counts as success, whichever level index was passed.
  if (existing != nullptr && existing->IsActiveAndEnabled()) {
    return true;
  }
  const helperkit::ScenePrefabManager* loader = GameManager::GetScenePrefabManager();
  const engine::Template* level = loader != nullptr ? loader->GetScenePrefab(levelIndex) : nullptr;
  // The level type is read from the template, so the level need not be instantiated to be checked.
  const LevelManager* levelPrefab = level != nullptr ? level->GetComponent<LevelManager>() : nullptr;
  if (levelPrefab == nullptr || levelPrefab->m_type != LevelType::Bonus) {
    return false;
  }
  const SaveDataManager* save = GameManager::GetSaveDataManager();
  // Without save data the bonus level counts as locked and the prompt is offered.
  if (save != nullptr && save->HasUnlockedBonusLevel(levelIndex)) {
    return false;
  }
  helperkit::UIElement* prompt = OpenPopup(m_bonusLevelPromptPrefab, kGameUiPopupLayer);
  m_bonusLevelPrompt = prompt;
  if (auto* bonus = dynamic_cast<UIBonusLevelPrompt*>(prompt)) {
    bonus->Enable(levelIndex);
  }
  return prompt != nullptr;
}

void GameUIManager::OnEvent(const helperkit::BaseEvent& baseEvent) {
  if (baseEvent.id != helperkit::LoadingScenePrefabEvent::ID) {
    return;
  }
  // The id check above is what makes this static_cast valid.
  const auto& event = static_cast<const helperkit::LoadingScenePrefabEvent&>(baseEvent);
  if (helperkit::UIManager::InstanceBase() != nullptr) {
    HandleEvent(event);
  } else {
    m_eventQueue.push_back(event);
  }
}

void GameUIManager::HandleEvent(const helperkit::LoadingScenePrefabEvent& event) {
  if (!event.newSceneLoaded) {
    // The old level is being left, so a result still waiting for its delay must not open over the
    // next one.
    m_winScreenTimer.Stop();
    m_loseScreenTimer.Stop();
    return;
  }
  // Only a flag is set here; Update opens the prompt. Update drains the queue before it reads the
  // flag, so a queued announcement is prompted for in the same frame.
  m_tryOpenBonusLevelPrompt = true;
  if (!GameManager::HasInternetConnection()) {
    ShowCheckInternetWindow();
  }
}

void GameUIManager::Update() {
  helperkit::UIManager::Update();
  // Until a manager is registered the queue is kept and no timer advances.
  if (helperkit::UIManager::InstanceBase() == nullptr) {
    return;
  }
  while (!m_eventQueue.empty()) {
    // The event is copied because pop_front would leave a reference dangling. It is removed before
    // it is handled, so an event queued during handling waits its turn at the back.
    const helperkit::LoadingScenePrefabEvent event = m_eventQueue.front();
    m_eventQueue.pop_front();
    HandleEvent(event);
  }
  m_winScreenTimer.UpdateUnscaled();
  m_loseScreenTimer.UpdateUnscaled();
  if (m_tryOpenBonusLevelPrompt) {
    // Cleared before the attempt, so each finished load leads to one check, whatever the outcome.
    m_tryOpenBonusLevelPrompt = false;
    const helperkit::ScenePrefabManager* loader = GameManager::GetScenePrefabManager();
    TryOpenBonusLevelPrompt(loader != nullptr ? loader->CurrentSceneIndex() : -1);
  }
  if (m_winScreenTimer.Elapsed()) {
    m_winScreenTimer.Stop();
    // The sequence starts here. The state is set before the advertisement is requested, and
    // UpdateWinState then holds it until the grace timer has elapsed and the game is not paused.
    m_winState = WinUIState::InterstitialAd;
    GameManager::ShowInterstitial("inter_level_complete", false);
    m_timerWaitForAd.Start(kGameUiAdGraceSeconds, false);
  }
  m_timerWaitForAd.UpdateUnscaled();
  UpdateWinState();
  // Losing has no sequence: the lose screen opens directly, with no advertisement or follow-up
  // window.
  if (m_loseScreenTimer.Elapsed()) {
    m_loseScreenTimer.Stop();
    OpenPopup(m_loseScreenPrefab, kGameUiPopupLayer);
  }
}

// Called once per Update and makes at most one transition per call, so a window opened in one
// frame is first checked in the next.
void GameUIManager::UpdateWinState() {
  switch (m_winState) {
    case WinUIState::InterstitialAd: {
      // Both conditions are needed. The timer runs on unscaled time and elapses even during a long
      // advertisement, so the pause check holds the sequence until play resumes, while the timer
      // covers the moment before the pause begins.
      if (helperkit::TimeScaleManager::IsPaused() || !m_timerWaitForAd.Elapsed()) {
        return;
      }
      m_timerWaitForAd.Stop();
      m_winState = WinUIState::Winscreen;
      const LevelManager* level = LevelManager::Instance();
      SaveDataManager* save = GameManager::GetSaveDataManager();
      // A negative m_trySkinIndex means the level lent no skin. The win screen then follows at
      // once, as it does when the save data says the skin cannot be given.
      if (level != nullptr && level->m_trySkinIndex >= 0 && save != nullptr) {
        Reward reward;
        reward.type = RewardType::Skin;
        reward.currencyAmount = 0;
        reward.skinIndex = level->m_trySkinIndex;
        if (save->CanGiveReward(reward)) {
          // Set even when no keep-skin window is authored. The next call then finds nothing on
          // screen from it and goes on to the win screen, so the sequence does not stall.
          m_winState = WinUIState::KeepSkin;
          helperkit::UIElement* window =
              m_keepSkinPrefab != nullptr
                  ? AddUIElement(m_keepSkinPrefab.get(), helperkit::UILifeTime::Permanent, true,
                                 kGameUiPopupLayer)
                  : nullptr;
          m_keepSkinWindow = dynamic_cast<UIKeepSkin*>(window);
          if (UIKeepSkin* keepSkin = m_keepSkinWindow.Get()) {
            keepSkin->Enable(reward);
          }
        }
      }
      if (m_winState == WinUIState::Winscreen) {
        ShowWinScreen();
      }
      return;
    }
    // Each window of the sequence waits until the one before it has finished closing (a closing
    // window no longer counts as open, but it is still on the screen), so two never fade over
    // each other.
    case WinUIState::KeepSkin:
      if (!IsPopupWindowOnScreen()) {
        m_winState = WinUIState::Winscreen;
        ShowWinScreen();
      }
      return;
    case WinUIState::Winscreen:
      if (!IsPopupWindowOnScreen()) {
        m_winState = WinUIState::Leaderboard;
        if (ShowLeaderboard() == nullptr) {
          // Without a leaderboard nothing would ever move on to the next level.
          m_winState = WinUIState::None;
          if (GameManager* controller = helperkit::FoundOnce(m_game, &GameManager::Instance)) {
            controller->OnWinContinue();
          }
        }
      }
      return;
    case WinUIState::Leaderboard:
      // Plain PopupWindowCount is enough here: no further window follows, so a closing animation
      // need not be waited for. Coins still in flight do count and delay the end.
      if (PopupWindowCount() == 0) {
        m_winState = WinUIState::None;
      }
      return;
    case WinUIState::None:
      return;
  }
}

}  // namespace game
