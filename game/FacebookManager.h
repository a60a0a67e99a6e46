#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/AnalyticsValue.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/IAppEventLogger.h"
#include "helper_kit/IEventListener.h"

namespace game {

class IFirebase;

/// The one entry for named analytics events. Every event is queued with its parameters and sent
/// only once the app-analytics SDK is ready (the controller's GetFirebaseApp); then the whole
/// backlog goes out in one frame, in order, each event first to the game-analytics SDK as a
/// design event (which keeps it in the local store, with the player's analytics consent) and
/// then to the app-analytics SDK (KitFirebase::SendEvent).
///
/// It also turns the game's news into events: a completed level queues "level_{n}" (1-based), a
/// skin unlock "skin_unlock" with its type, name and unlock route, the rewarded-ad buttons'
/// "rv_clicked", "rv_reward" and "rv_closed"; and it forwards level start, completion and failure
/// (and the HUD's restart, as a failure) to the publisher SDK's progression tracking. Level
/// information ("level_number", "level_count", "level_name") is added to skin and rewarded-ad
/// events while a level is current. Main thread only.
class FacebookManager : public engine::Component, public IAppEventLogger, public helperkit::IEventListener {
  PF_COMPONENT(FacebookManager, engine::Component)

 public:
  /// One queued event.
  struct LogAppEventData {
    std::string eventId;
    std::optional<ads::AnalyticsParameters> parameters;
  };

  static FacebookManager* Instance() { return s_instance.Get(); }

  /// Queues `eventId` with `parameters` (may be null); never sends at once.
  void LogAppEvent(const std::string& eventId, const ads::AnalyticsParameters* parameters);
  // IAppEventLogger: queues `name` without parameters.
  void LogAppEvent(std::string_view name) override;
  void OnRVClicked(const std::string& rewardedTypeName, const std::string& placementName);
  void OnRVReward(const std::string& rewardedTypeName, const std::string& placementName);
  void OnRVClosed(const std::string& rewardedTypeName, const std::string& placementName);
  /// The HUD's restart: tracked as a failure of the current level.
  void OnLevelRestart();
  /// Adds "level_number" (index + 1), "level_count" and "level_name" for `levelIndex`; nothing
  /// for a negative index.
  static void AddLevelInfos(ads::AnalyticsParameters& parameters, int levelIndex);

  /// Who says whether the app-analytics SDK is ready (default: the application controller).
  void SetFirebase(IFirebase* firebase) { m_firebase = firebase; }
  size_t QueuedEvents() const { return m_eventQueue.size(); }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  // IEventListener: SkinUnlockedEvent.
  void OnEvent(const helperkit::BaseEvent& baseEvent) override;

 private:
  void SendRVEvent(const std::string& eventName, const std::string& rewardedTypeName,
                   const std::string& placementName);
  IFirebase* Firebase() const;

  static engine::Ref<FacebookManager> s_instance;
  std::deque<LogAppEventData> m_eventQueue;
  IFirebase* m_firebase = nullptr;
};

}  // namespace game
