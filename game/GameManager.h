#pragma once

#include <memory>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "game/GameManagerData.h"
#include "game/HapticKind.h"
#include "game/IFirebase.h"
#include "game/save/SaveDataManager.h"
#include "helper_kit/IEventListener.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace helperkit {
class IAdTimeManager;
class ICurrencyDisplayManager;
class ScenePrefabManager;
class SkinSystem;
}  // namespace helperkit

namespace game {

class IAppEventLogger;
class IGameUIManager;
class LevelManager;

/// The persistent application controller on the game scene's root object. At creation it boots
/// the game's services in a fixed order (save data, coin display, skin system, ad pacing, graphics
/// quality, premium skin), when it starts it loads the saved level and starts the game UI, and
/// each frame it runs the launch analytics event, the save manager, the event bus and the quality
/// setting, in that order. It records every won level (highscore, stars, level counters,
/// leaderboard total), chooses and saves the next level, and reloads or advances levels for the
/// game screens. It saves when the application is paused and when it quits.
///
/// Services that the scene may lack are reached through small interfaces (coin display, ad
/// pacing, game UI manager, analytics); each is looked up once at creation on this object, then
/// among its descendants (the UI manager), then on the scene's root objects, and a null service
/// stands in for a missing one. Interstitials go to the publisher SDK (ads::VantrelSDK).
///
/// One controller exists at a time: a second one destroys its own object at creation and never
/// runs. The statics below are valid while the controller exists and answer safely (defaults,
/// null, nothing done) when it does not. Main thread only.
class GameManager : public engine::Component, public helperkit::IEventListener, public IFirebase {
  PF_COMPONENT(GameManager, engine::Component)

 public:
  /// The interstitial placement shown when the skin selection window closes.
  static constexpr const char* kPlacementSkinSelectionClosed = "inter_skinselection_closed";
  /// The windows whose closing shows that interstitial: the character shop and the pusher shop.
  static constexpr const char* kSkinSelectionWindowName = "Wnd_SkinSelection";
  static constexpr const char* kPusherSelectionWindowName = "Wnd_PusherSelection";
  /// The analytics event logged once per run when the app-analytics SDK is ready.
  static constexpr const char* kSessionStartEvent = "session_start";

  /// What recording a won level changed in the save data.
  struct LevelRecord {
    /// The score beat the level's saved highscore.
    bool isNewHighscore = false;
    /// The stars beat the level's saved stars.
    bool isNewStarCount = false;
  };

  /// The one controller, or null.
  static GameManager* Instance() { return s_instance.Get(); }
  /// The tuning record of the controller; a fresh record's defaults while there is no controller
  /// or it has none.
  static const GameManagerData& Data();
  /// The controller's save manager, or null without a controller.
  static SaveDataManager* GetSaveDataManager();
  /// The level loader on the controller's object, or null.
  static helperkit::ScenePrefabManager* GetScenePrefabManager();
  /// The ad pacing; a pacing that ignores every call when there is none.
  static helperkit::IAdTimeManager& GetAdTimeManager();
  /// Index of the loaded level template; -1 when no level is loaded or there is no controller.
  static int CurrentLevelIndex();
  /// Transform of the live level's root, or null when no level is loaded.
  static engine::Transform* CurrentSceneTransform();
  /// True when this run found no readable save file (set at the controller's creation).
  static bool IsFirstLaunch();
  /// A haptic pulse of `kind` unless vibration is off in the settings or the last pulse was no
  /// more than `m_vibrationCooldownTime` unscaled seconds ago. A pulse of kind None plays nothing
  /// but starts the cooldown. On the desktop a pulse is logged as "haptic pulse: <Kind>".
  static void Vibrate(HapticKind kind);
  /// Asks the publisher SDK for an interstitial for `placement`; fire and forget.
  static void ShowInterstitial(const std::string& placement, bool ignoreInterval);
  /// True unless the platform reports the network as not reachable.
  static bool HasInternetConnection();
  /// Unscaled time of the last haptic pulse; 0 before the first of the run.
  static float TimeLastVibration() { return s_timeLastVibration; }

  /// Records the won level `levelIndex` with the running level's score and stars, chooses the
  /// next level and saves. Subscribed to the level's completion; also used by SkipLevel.
  void OnLevelCompleted(int levelIndex);
  /// Asks the ad pacing for the review prompt, then loads the saved next level. Called at the end
  /// of the post-win sequence and by SkipLevel.
  void OnWinContinue();
  /// Reloads the current level (the lose screen's retry).
  void OnLoseRetry();
  /// Counts the current level as completed with its running score, then loads the next level.
  void SkipLevel();
  /// The level component of the level template at `levelIndex` (the template's, not a running
  /// level's), to read its type and icon; null for an index outside the list.
  LevelManager* GetLevelPrefab(int levelIndex) const;

  /// Records a won level in the save data without saving: a higher score or more stars replace
  /// the saved ones; the leaderboard total grows by `score`, the level count by one; the completed
  /// count becomes at least `levelIndex` + 1; then the next level index is chosen and stored. An
  /// index without a level entry records no highscore or stars (with a warning).
  LevelRecord RecordLevelResult(int levelIndex, int score, int stars);
  /// The level to play after winning `levelIndex`: once `numCompletedLevels` reaches `numLevels`
  /// with random order on, a uniform draw over the other levels from `m_randomLevelIndexMin` up;
  /// otherwise, and whenever that draw has no candidate, the next index, wrapping to 0. 0 when
  /// there are no levels.
  static int ChooseNextLevelIndex(int levelIndex, int numCompletedLevels, int numLevels,
                                  const GameManagerData& data, engine::Random& random);

  // IFirebase: the SDK's default app once the publisher SDK reports its analytics ready.
  FirebaseApp* GetFirebaseApp() override;
  // IEventListener: the skin selection window closing shows an interstitial.
  void OnEvent(const helperkit::BaseEvent& baseEvent) override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  /// The live save manager (valid for the controller's life).
  SaveDataManager& SaveManager() { return m_saveDataManager; }
  /// Whether the launch analytics event is still to be sent.
  bool IsLaunchAnalyticsEventPending() const { return m_launchAnalyticsEventPending; }

  /// Authored: the tuning record.
  std::shared_ptr<GameManagerData> m_data;
  /// Authored: owner of the save data (its skin table and reset switch come with the scene).
  SaveDataManager m_saveDataManager;
  /// Authored, optional: a camera shown only until the controller starts and loads a level (it
  /// stays when there is no level to show).
  engine::Ref<engine::Camera> m_cameraStartup;
  /// Authored, optional: the skin system; else the one on this object or a root object.
  engine::Ref<helperkit::SkinSystem> m_skinSystem;
  /// Authored, optional: the ad pacing component (an IAdTimeManager); else looked up.
  engine::Ref<engine::Component> m_adTimeManager;
  /// Authored, optional: the coin display component (an ICurrencyDisplayManager); else looked up.
  engine::Ref<engine::Component> m_coinDisplayManager;

 private:
  /// The first component implementing T: `authored` when it is one, else on this object, then
  /// (with `descendants`) below it, then on the scene's root objects; null when none.
  template <typename T>
  T* FindService(const engine::Ref<engine::Component>& authored, bool descendants) const;
  int LevelCount() const;

  static engine::Ref<GameManager> s_instance;
  static float s_timeLastVibration;

  engine::Ref<helperkit::ScenePrefabManager> m_scenePrefabManager;
  engine::Ref<engine::Component> m_uiManager;
  engine::Ref<engine::Component> m_appEventLogger;
  bool m_launchAnalyticsEventPending = true;
};

}  // namespace game
