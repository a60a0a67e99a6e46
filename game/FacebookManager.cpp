/*
 * Collects game news as named events and holds them in m_eventQueue until the app-analytics SDK
 * has its app object. Awake() hooks up the level, rewarded-ad and skin sources; their handlers
 * build parameter lists and pass them to LogAppEvent(), which queues them, and Update() later
 * drains the queue to both analytics services. Level progress for the publisher SDK takes another
 * path: it is tracked directly in the handlers and does not wait in the queue.
 */
#include "game/FacebookManager.h"

#include "ads/GameAnalyticsSDK.h"
#include "ads/VantrelSDK.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "game/GameManager.h"
#include "game/KitFirebase.h"
#include "game/LevelManager.h"
#include "game/ads/GameRewardedAdButton.h"
#include "game/save/SaveDataManager.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/events/SkinUnlockedEvent.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "helper_kit/skins/SkinSystem.h"

namespace game {

PF_DEFINE_COMPONENT(FacebookManager) {}

engine::Ref<FacebookManager> FacebookManager::s_instance;

namespace {

const char* FacebookSkinType(int category) {
  switch (category) {
    case 0:
      return "character";
    case 1:
      return "arrow";
    default:
      engine::Log::Error("unknown skin type");
      return "error";
  }
}

}  // namespace

void FacebookManager::Awake() {
  s_instance = this;
  // Level indices count from 0 while tracking counts from 1, so index 0 is reported as level 1.
  LevelManager::OnGameplayStart().Add(
      this, [](int levelIndex) { ads::VantrelSDK::Tracking::TrackLevelStart(levelIndex + 1, "", ""); });
  LevelManager::OnLevelFailed().Add(
      this, [](int levelIndex) { ads::VantrelSDK::Tracking::TrackLevelFail(levelIndex + 1, "", ""); });
  LevelManager::OnLevelCompleted().Add(this, [this](int levelIndex) {
    ads::VantrelSDK::Tracking::TrackLevelComplete(levelIndex + 1, "", "");
    LogAppEvent("level_" + std::to_string(levelIndex + 1), nullptr);
  });
  GameRewardedAdButton::OnAnalyticsEvent.Add(
      this, [this](std::string_view eventName, const std::string& typeName, const std::string& placement) {
        SendRVEvent(std::string(eventName), typeName, placement);
      });
  helperkit::EventManager::AddListener(this, helperkit::SkinUnlockedEvent::ID);
}

void FacebookManager::OnDestroy() {
  // A newer instance may have replaced this one in s_instance during its own Awake(), and then the
  // entry must stay.
  if (s_instance.Get() == this) {
    s_instance.Reset();
  }
  helperkit::EventManager::RemoveListener(this, helperkit::SkinUnlockedEvent::ID);
}

void FacebookManager::LogAppEvent(const std::string& eventId, const ads::AnalyticsParameters* parameters) {
  LogAppEventData data{eventId, std::nullopt};
  // The parameters are copied because callers such as SendRVEvent() pass the address of a local
  // list that is gone by the time Update() sends the event.
  if (parameters != nullptr) {
    data.parameters = *parameters;
  }
  m_eventQueue.push_back(std::move(data));
}

void FacebookManager::LogAppEvent(std::string_view name) {
  LogAppEvent(std::string(name), nullptr);
}

IFirebase* FacebookManager::Firebase() const {
  // An object given through SetFirebase() takes precedence; otherwise the game manager is looked
  // up anew on each call, so it may appear late.
  return m_firebase != nullptr ? m_firebase : GameManager::Instance();
}

void FacebookManager::Update() {
  IFirebase* firebase = Firebase();
  // Nothing is removed from the queue here, so early events wait for a later frame.
  if (firebase == nullptr || firebase->GetFirebaseApp() == nullptr) {
    return;
  }
  while (!m_eventQueue.empty()) {
    // The event leaves the queue before it is sent, so one queued during sending joins the back
    // and still goes out in this loop.
    const LogAppEventData data = std::move(m_eventQueue.front());
    m_eventQueue.pop_front();
    const ads::AnalyticsParameters* parameters = data.parameters ? &*data.parameters : nullptr;
    ads::GameAnalyticsSDK::NewDesignEvent(data.eventId, parameters);
    KitFirebase::SendEvent(firebase, data.eventId, parameters);
  }
}

void FacebookManager::AddLevelInfos(ads::AnalyticsParameters& parameters, int levelIndex) {
  if (levelIndex < 0) {
    return;
  }
  // Without save data the count stays 0, and without a usable level entry the name below stays
  // empty; the three keys are added all the same.
  int levelCount = 0;
  if (const SaveDataManager* save = GameManager::GetSaveDataManager()) {
    levelCount = save->Data().m_levelCount;
  }
  std::string levelName;
  if (const helperkit::ScenePrefabManager* levels = GameManager::GetScenePrefabManager();
      levels != nullptr && levelIndex < levels->SceneCount() &&
      levels->ScenePrefabs()[levelIndex] != nullptr) {
    levelName = levels->ScenePrefabs()[static_cast<size_t>(levelIndex)]->GetName();
  }
  parameters.emplace_back("level_number", static_cast<int32_t>(levelIndex + 1));
  parameters.emplace_back("level_count", static_cast<int32_t>(levelCount));
  parameters.emplace_back("level_name", levelName);
}

void FacebookManager::SendRVEvent(const std::string& eventName, const std::string& rewardedTypeName,
                                  const std::string& placementName) {
  // For type "coins" and placement "shop" the merged name is "coins_shop".
  ads::AnalyticsParameters parameters{
      {"rewarded_type_name", rewardedTypeName},
      {"placement_name", placementName},
      {"name_merged", rewardedTypeName + "_" + placementName},
  };
  AddLevelInfos(parameters, GameManager::CurrentLevelIndex());
  LogAppEvent(eventName, &parameters);
}

void FacebookManager::OnRVClicked(const std::string& rewardedTypeName, const std::string& placementName) {
  SendRVEvent("rv_clicked", rewardedTypeName, placementName);
}

void FacebookManager::OnRVReward(const std::string& rewardedTypeName, const std::string& placementName) {
  SendRVEvent("rv_reward", rewardedTypeName, placementName);
}

void FacebookManager::OnRVClosed(const std::string& rewardedTypeName, const std::string& placementName) {
  SendRVEvent("rv_closed", rewardedTypeName, placementName);
}

void FacebookManager::OnLevelRestart() {
  ads::VantrelSDK::Tracking::TrackLevelFail(GameManager::CurrentLevelIndex() + 1, "", "");
}

void FacebookManager::OnEvent(const helperkit::BaseEvent& baseEvent) {
  // The id check is what makes the downcast below valid.
  if (baseEvent.id != helperkit::SkinUnlockedEvent::ID) {
    return;
  }
  const auto& unlocked = static_cast<const helperkit::SkinUnlockedEvent&>(baseEvent);
  const helperkit::SkinSystem* skins = helperkit::SkinSystem::Instance();
  // The unlock event carries an index, so without the skin system there is no name or category to
  // report and the event is dropped.
  if (skins == nullptr) {
    return;
  }
  const helperkit::SkinData& skin = skins->GetSkinData(unlocked.skinIndex);
  ads::AnalyticsParameters parameters{
      {"skin_type", std::string(FacebookSkinType(skin.m_category))},
      {"skin_name", skin.m_name},
      {"unlock_type", unlocked.unlockSource},
  };
  AddLevelInfos(parameters, GameManager::CurrentLevelIndex());
  LogAppEvent("skin_unlock", &parameters);
}

}  // namespace game
