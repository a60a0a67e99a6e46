/*
 * Drives the game from launch to quit: Awake claims the single instance and wires the services,
 * Start loads the saved level and the UI, and Update handles analytics, saving, events and quality
 * changes. A win flows from the level's completion event through OnLevelCompleted into
 * RecordLevelResult, which updates the save data and stores the next index; OnWinContinue later
 * loads that stored index. The save record is thus the link between winning and advancing, so
 * recording must come before continuing. The static accessors go through s_instance, which Awake
 * sets only for the first controller.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <vector>

#include "ads/VantrelSDK.h"
#include "ads/VantrelSDKBehaviour.h"
#include "engine/content/EnumTraits.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingAdd.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "game/AudioManager.h"
#include "game/FirebaseApp.h"
#include "game/GameConstants.h"
#include "game/IAppEventLogger.h"
#include "game/IGameUIManager.h"
#include "game/LaunchState.h"
#include "game/LevelManager.h"
#include "game/SavedSoundSettings.h"
#include "game/UILayer.h"
#include "game/ui/UILoseScreen.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/IAdTimeManager.h"
#include "helper_kit/ICurrencyDisplayManager.h"
#include "helper_kit/events/UIWindowStateEvent.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "helper_kit/skins/SkinSystem.h"

namespace game {

// Only the authored members are registered. The level loader, UI manager and event logger are
// private references that Awake looks up instead.
PF_DEFINE_COMPONENT(GameManager) {
  type.Field("m_data", &GameManager::m_data);
  type.Field("m_saveDataManager", &GameManager::m_saveDataManager);
  type.Field("m_cameraStartup", &GameManager::m_cameraStartup);
  type.Field("m_skinSystem", &GameManager::m_skinSystem);
  type.Field("m_adTimeManager", &GameManager::m_adTimeManager);
  type.Field("m_coinDisplayManager", &GameManager::m_coinDisplayManager);
}

engine::Ref<GameManager> GameManager::s_instance;
float GameManager::s_timeLastVibration = 0.0f;

namespace {

// The event bus's time budget per frame, in seconds of real time.
constexpr float kGameManagerEventBudget = 1.0f / 180.0f;
// At 60 frames a second a frame lasts about 16.7 ms, so the event budget above, about 5.6 ms, is a
// third of it.
constexpr int kGameManagerTargetFrameRate = 60;

}  // namespace

// The nearest match wins: the authored reference, then this object, then other roots. The authored
// component is cast to T rather than trusted to be one, so a reference to a component of another
// type falls through to the search just like an empty one.
template <typename T>
T* GameManager::FindService(const engine::Ref<engine::Component>& authored, bool descendants) const {
  if (auto* service = dynamic_cast<T*>(authored.Get())) {
    return service;
  }
  if (T* service = descendants ? GetComponentInChildren<T>() : GetComponent<T>()) {
    return service;
  }
  // This object may already have moved to the persistent scene; the services sit in the scene
  // it came with, which is the active one while the game scene loads.
  engine::Scene* own = GetGameObject().GetScene();
  engine::Scene* active = engine::SceneManager::Get().GetActiveScene();
  // When both scenes are the same, the second entry is null and skipped, so no scene is searched
  // twice. Only components on the root objects themselves are considered here, not those on their
  // children.
  for (engine::Scene* scene : {own, active == own ? nullptr : active}) {
    if (scene == nullptr) {
      continue;
    }
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
      // Roots after this one in a scene being loaded have not woken yet, so only their own
      // switch tells whether they will be active.
      if (root != &GetGameObject() && root->IsActiveSelf()) {
        if (T* service = root->GetComponent<T>()) {
          return service;
        }
      }
    }
  }
  return nullptr;
}

// The defaults live in a function static, so the returned reference stays valid even without a
// controller and callers never need a null check.
const GameManagerData& GameManager::Data() {
  static const GameManagerData kDefaults;
  GameManager* manager = Instance();
  return manager != nullptr && manager->m_data ? *manager->m_data : kDefaults;
}

SaveDataManager* GameManager::GetSaveDataManager() {
  GameManager* manager = Instance();
  return manager != nullptr ? &manager->m_saveDataManager : nullptr;
}

helperkit::ScenePrefabManager* GameManager::GetScenePrefabManager() {
  GameManager* manager = Instance();
  return manager != nullptr ? manager->m_scenePrefabManager.Get() : nullptr;
}

helperkit::IAdTimeManager& GameManager::GetAdTimeManager() {
  GameManager* manager = Instance();
  auto* pacing =
      manager != nullptr ? dynamic_cast<helperkit::IAdTimeManager*>(manager->m_adTimeManager.Get()) : nullptr;
  return pacing != nullptr ? *pacing : helperkit::IAdTimeManager::Null();
}

int GameManager::CurrentLevelIndex() {
  helperkit::ScenePrefabManager* levels = GetScenePrefabManager();
  return levels != nullptr ? levels->CurrentSceneIndex() : -1;
}

engine::Transform* GameManager::CurrentSceneTransform() {
  helperkit::ScenePrefabManager* levels = GetScenePrefabManager();
  engine::GameObject* level = levels != nullptr ? levels->CurrentScene() : nullptr;
  return level != nullptr ? &level->GetTransform() : nullptr;
}

bool GameManager::IsFirstLaunch() {
  return LaunchState::IsFirstLaunch();
}

void GameManager::Vibrate(HapticKind kind) {
  SaveDataManager* save = GetSaveDataManager();
  if (save == nullptr || !save->IsVibrationOn()) {
    return;
  }
  const float now = engine::Time::UnscaledTime();
  if (s_timeLastVibration != 0.0f && now - s_timeLastVibration <= Data().m_vibrationCooldownTime) {
    return;
  }
  if (kind != HapticKind::None) {
    engine::Haptics::Play(static_cast<int>(kind), engine::EnumName(kind));
  }
  s_timeLastVibration = now;
}

void GameManager::ShowInterstitial(const std::string& placement, bool ignoreInterval) {
  ads::VantrelSDK::Monetization::ShowInterstitial(placement, ignoreInterval);
}

bool GameManager::HasInternetConnection() {
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

int GameManager::LevelCount() const {
  const helperkit::ScenePrefabManager* levels = m_scenePrefabManager.Get();
  return levels != nullptr ? levels->SceneCount() : 0;
}

// With 5 levels, all completed, random order on and a minimum of 2, winning index 3 draws from 2
// and 4. With random order off, winning index 4 gives 5 % 5, which is 0. Leaving out the level
// just played keeps the draw from repeating it at once.
int GameManager::ChooseNextLevelIndex(int levelIndex, int numCompletedLevels, int numLevels,
                                      const GameManagerData& data, engine::Random& random) {
  if (numLevels <= 0) {
    return 0;
  }
  // Reaching the level count is enough, so winning the last level for the first time already leads
  // to a random draw.
  if (data.m_randomLevelOrderAfterCompletion && numCompletedLevels >= numLevels) {
    std::vector<int> candidates;
    for (int i = std::max(data.m_randomLevelIndexMin, 0); i < numLevels; ++i) {
      if (i != levelIndex) {
        candidates.push_back(i);
      }
    }
    // A single level, or a minimum that leaves only the level just played, has nothing to draw
    // from; the sequential order then goes on instead.
    if (!candidates.empty()) {
      return candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    }
  }
  // Any index, even one outside the list, gives a valid next index.
  const int next = (levelIndex + 1) % numLevels;
  // The remainder keeps the sign of its left operand: for index -3 and 3 levels it is -2, and
  // adding 3 gives the valid index 1.
  return next < 0 ? next + numLevels : next;
}

// Both comparisons are strict, so equalling a saved highscore or star count leaves the record
// flags false. The flags are returned rather than shown here, which keeps this method free of the
// running level.
GameManager::LevelRecord GameManager::RecordLevelResult(int levelIndex, int score, int stars) {
  LevelRecord record;
  SaveData& data = m_saveDataManager.Data();
  if (data.m_levels && levelIndex >= 0 && static_cast<size_t>(levelIndex) < data.m_levels->Count()) {
    LevelSaveData& level = (*data.m_levels)[static_cast<size_t>(levelIndex)];
    if (score > level.highscore) {
      level.highscore = score;
      record.isNewHighscore = true;
    }
    if (stars > level.stars) {
      level.stars = stars;
      record.isNewStarCount = true;
    }
  } else {
    engine::Log::Warning("GameManager: no save entry for the completed level " + std::to_string(levelIndex));
  }
  // The totals come from the saved record and may already stand at their limits; they stay there.
  data.m_leaderboardTotalScore = engine::SaturatingAdd(data.m_leaderboardTotalScore, std::int64_t{score});
  data.m_levelCount = engine::SaturatingAdd(data.m_levelCount, 1);
  // Replaying an early level never lowers the count: index 2 with 8 completed stays at 8. The
  // count is raised before the next index is chosen because that choice reads it.
  data.m_numCompletedLevels = std::max(data.m_numCompletedLevels, levelIndex + 1);
  data.m_levelIndex = ChooseNextLevelIndex(levelIndex, data.m_numCompletedLevels, LevelCount(), Data(),
                                           engine::Random::Global());
  return record;
}

// Score and stars are read before recording, and count as 0 without a running level. The record
// flags are only ever switched on here, then the updated data is saved, including the next index
// chosen during recording.
void GameManager::OnLevelCompleted(int levelIndex) {
  LevelManager* level = LevelManager::Instance();
  const int score = level != nullptr ? level->GetScore() : 0;
  const int stars = level != nullptr ? level->GetCurrentStars() : 0;
  const LevelRecord record = RecordLevelResult(levelIndex, score, stars);
  if (level != nullptr) {
    if (record.isNewHighscore) {
      level->SetIsNewHighscore(true);
    }
    if (record.isNewStarCount) {
      level->SetIsNewStarCount(true);
    }
  }
  m_saveDataManager.Save();
}

void GameManager::OnWinContinue() {
  GetAdTimeManager().ShowReviewPromptIfAllowed();
  if (helperkit::ScenePrefabManager* levels = m_scenePrefabManager.Get();
      levels != nullptr && LevelCount() > 0) {
    levels->Load(m_saveDataManager.Data().m_levelIndex);
  }
}

void GameManager::OnLoseRetry() {
  if (helperkit::ScenePrefabManager* levels = m_scenePrefabManager.Get();
      levels != nullptr && LevelCount() > 0) {
    levels->Load(levels->CurrentSceneIndex());
  }
}

// Calls the win handler directly instead of going through the level's completion event. The
// current index must be read first, since continuing loads another level.
void GameManager::SkipLevel() {
  OnLevelCompleted(CurrentLevelIndex());
  OnWinContinue();
}

LevelManager* GameManager::GetLevelPrefab(int levelIndex) const {
  const helperkit::ScenePrefabManager* levels = m_scenePrefabManager.Get();
  const engine::Template* prefab = levels != nullptr ? levels->GetScenePrefab(levelIndex) : nullptr;
  return prefab != nullptr && prefab->Root() != nullptr ? prefab->Root()->GetComponent<LevelManager>()
                                                        : nullptr;
}

FirebaseApp* GameManager::GetFirebaseApp() {
  return ads::VantrelSDKBehaviour::IsAppAnalyticsReady() ? &FirebaseApp::DefaultInstance() : nullptr;
}

void GameManager::OnEvent(const helperkit::BaseEvent& baseEvent) {
  // The id check is what makes the static cast below valid, so it has to stay ahead of it.
  if (baseEvent.id != helperkit::UIWindowStateEvent::ID) {
    return;
  }
  const auto& state = static_cast<const helperkit::UIWindowStateEvent&>(baseEvent);
  if (!state.isOpening &&
      (state.windowName == kSkinSelectionWindowName || state.windowName == kPusherSelectionWindowName)) {
    ShowInterstitial(kPlacementSkinSelectionClosed, false);
  }
}

void GameManager::Awake() {
  // A duplicate leaves before it subscribes to events, loads the save or replaces any shared
  // pointer, so the running controller's state is untouched.
  if (s_instance.Get() != nullptr && s_instance.Get() != this) {
    engine::Destroy(&GetGameObject());
    return;
  }
  s_instance = this;
  // A new run of the controller: nothing of an earlier engine's pulses carries over.
  s_timeLastVibration = 0.0f;
  // Only a root object is made persistent here; a controller placed under a parent shares the
  // lifetime of that parent.
  if (GetTransform().GetParent() == nullptr) {
    engine::DontDestroyOnLoad(&GetGameObject());
  }
  engine::Application::SetTargetFrameRate(kGameManagerTargetFrameRate);
  engine::TweenSystem::Init();

  // Must be set before the save data loads below, because LevelCount reads it and returns 0 while
  // it is null.
  m_scenePrefabManager = GetComponent<helperkit::ScenePrefabManager>();
  // The interface pointer is cast back to a component so that it can be held in an engine
  // reference; Start casts it to the interface again before use.
  m_uiManager = dynamic_cast<engine::Component*>(FindService<IGameUIManager>(nullptr, true));
  m_appEventLogger = dynamic_cast<engine::Component*>(FindService<IAppEventLogger>(nullptr, false));

  // Subscribed before the game UI manager, so a win is recorded before the win screen reads it.
  LevelManager::OnLevelCompleted().Add(this, [this](int levelIndex) { OnLevelCompleted(levelIndex); });
  helperkit::EventManager::AddListener(this, helperkit::UIWindowStateEvent::ID);
  UILoseScreen::OnLoseRetry.Add(this, [this] { OnLoseRetry(); });

  m_saveDataManager.Create(m_data);
  bool firstLaunch = false;
  m_saveDataManager.Load(LevelCount(), firstLaunch);
  // The outside services ask the player's consents from the save data.
  ads::VantrelSDK::SetConsentStore(&m_saveDataManager);
  AudioManager::SetSoundSettings(std::make_shared<SavedSoundSettings>());

  auto* coins = FindService<helperkit::ICurrencyDisplayManager>(m_coinDisplayManager, false);
  m_coinDisplayManager = dynamic_cast<engine::Component*>(coins);
  if (coins != nullptr) {
    // Needs the loaded save data, as the display starts from the saved coin total. The save
    // manager is given the display only after the display has been created.
    coins->Create(m_saveDataManager.GetCoins(), &m_saveDataManager);
    m_saveDataManager.SetCurrencyDisplay(coins);
  }

  helperkit::SkinSystem* skins = m_skinSystem.Get();
  if (skins == nullptr) {
    skins = FindService<helperkit::SkinSystem>(nullptr, false);
    m_skinSystem = skins;
  }
  if (skins != nullptr) {
    skins->Create(&m_saveDataManager, &m_saveDataManager);
  }

  auto* pacing = FindService<helperkit::IAdTimeManager>(m_adTimeManager, false);
  m_adTimeManager = dynamic_cast<engine::Component*>(pacing);
  if (pacing != nullptr) {
    pacing->Create(GameConstants::adIdRewarded);
  }

  engine::QualitySettings::SetQualityLevel(m_saveDataManager.Data().m_settings.graphicsQuality, true);
  // Comes after the skin system's Create, which hands it the save manager it works with.
  if (skins != nullptr) {
    skins->GrantPremiumSkin();
  }
}

void GameManager::Start() {
  if (helperkit::ScenePrefabManager* levels = m_scenePrefabManager.Get();
      levels != nullptr && LevelCount() > 0) {
    // Switched off only on the path that loads a level, just before the loader is initialised with
    // the saved index.
    if (engine::Camera* camera = m_cameraStartup.Get()) {
      camera->GetGameObject().SetActive(false);
    }
    levels->Init(m_saveDataManager.Data().m_levelIndex, false);
  } else {
    // A scene without level templates still runs (menus, tools) and keeps its startup camera,
    // the only one there is; loading would only log errors.
    engine::Log::Warning("GameManager: there are no level templates to load");
  }
  auto* ui = dynamic_cast<IGameUIManager*>(m_uiManager.Get());
  (ui != nullptr ? *ui : IGameUIManager::Null())
      .Init(&m_saveDataManager, nullptr, static_cast<int>(UILayer::MessageBox),
            static_cast<int>(UILayer::PopupWindow), static_cast<int>(UILayer::BlackBackground),
            static_cast<int>(UILayer::Debug), static_cast<int>(UILayer::PrivacyPolicy));
}

void GameManager::Update() {
  // The pending flag is tested first, so readiness is polled each frame only until the event has
  // gone out. It is cleared before logging, and a missing logger also uses up the event because
  // the null logger takes the call.
  if (m_launchAnalyticsEventPending && GetFirebaseApp() != nullptr) {
    m_launchAnalyticsEventPending = false;
    auto* logger = dynamic_cast<IAppEventLogger*>(m_appEventLogger.Get());
    (logger != nullptr ? *logger : IAppEventLogger::Null()).LogAppEvent(kSessionStartEvent);
  }
  m_saveDataManager.Update();
  helperkit::EventManager::Process(kGameManagerEventBudget);
  const int quality = m_saveDataManager.Data().m_settings.graphicsQuality;
  // Compares with the saved setting each frame, so a change made in the settings takes effect on
  // the next update without a notification, and the level is set only when it differs.
  if (engine::QualitySettings::GetQualityLevel() != quality) {
    engine::QualitySettings::SetQualityLevel(quality, true);
  }
}

void GameManager::OnDestroy() {
  // A duplicate destroyed by Awake also ends up here; without this check it would clear the
  // instance and detach the services of the controller still running.
  if (s_instance.Get() != this) {
    return;
  }
  s_instance.Reset();
  // The save manager is a member of this object, so the SDK must drop its pointer before the
  // object goes away.
  ads::VantrelSDK::SetConsentStore(nullptr);
  m_saveDataManager.SetCurrencyDisplay(nullptr);
  AudioManager::SetSoundSettings(nullptr);
}

void GameManager::OnApplicationPause(bool paused) {
  // Saves on entering the pause, not on resuming, and only for the active controller, so a
  // duplicate cannot overwrite the record with data it never loaded.
  if (paused && s_instance.Get() == this) {
    m_saveDataManager.Save();
  }
}

void GameManager::OnApplicationQuit() {
  // Only the controller that loaded the record may write it.
  if (s_instance.Get() == this) {
    m_saveDataManager.Save();
  }
}

}  // namespace game
