#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "game/HapticKind.h"
#include "game/LevelAiming.h"
#include "game/LevelDecision.h"
#include "game/LevelInputType.h"
#include "game/LevelScoring.h"
#include "game/LevelState.h"
#include "game/LevelType.h"
#include "game/PlayerInputState.h"
#include "helper_kit/Timer.h"
#include "helper_kit/UINumberTextAnimator.h"
#include "helper_kit/level/ScenePrefabBase.h"

namespace engine {
class Camera;
class Joint;
class Sprite;
class Transform;
}  // namespace engine

namespace helperkit {
class BaseAudioManager2D;
class SkinSystem;
}  // namespace helperkit

namespace game {

class GameCamera;
class GameManagerData;
class Player;
class TriggerLevelFail;
class TriggerLevelFinish;

/// The root component of every level template: one attempt at one level, from spawning the
/// character to the result. It spawns the character in the equipped skin at the level's spawn
/// point, lets the player aim and push (or release, or drive) by the level's input type, swings
/// the push power, adds up impact and air-time score, decides win or loss once the character
/// has come to rest (or after the time limit, or below the kill height) and announces the
/// result through the static callbacks. A retry is always a fresh level instance; a level never
/// goes back to an earlier state. The aiming and push (LevelAiming), the score (LevelScoring) and
/// the decision (LevelDecision) are helpers it owns; the skin system and the audio manager it
/// works with are found once, at creation.
///
/// Times are game time. Main thread only.
class LevelManager : public helperkit::ScenePrefabBase {
  PF_COMPONENT(LevelManager, helperkit::ScenePrefabBase)

 public:
  /// What the win/lose decision concludes in one frame.
  using Decision = LevelDecision::Decision;

  /// The level created last, while it exists (null once it has been destroyed).
  static LevelManager* Instance();
  /// Invoked when an attempt enters `Playing`, with the current level index.
  static engine::Signal<int>& OnGameplayStart();
  /// Invoked when an attempt enters `Lost`, with the current level index.
  static engine::Signal<int>& OnLevelFailed();
  /// Invoked when an attempt enters `Won`, with the current level index. The application
  /// controller subscribes first and records highscore and stars before the screens read them.
  static engine::Signal<int>& OnLevelCompleted();
  /// Shared result buffer of the aiming ray (nearest hit first), refilled by RaycastPlayerRagdoll.
  static std::vector<engine::RaycastHit>& Hits();

  // ---- Authored settings of the level template ----

  /// Normal or bonus level.
  LevelType m_type = LevelType::Normal;
  /// Icon of the level in level selection.
  std::shared_ptr<engine::Sprite> m_level_Icon;
  /// How the attempt is played.
  LevelInputType m_inputType = LevelInputType::Default;
  /// Minimum score to win; also the first star mark on the HUD.
  int m_winConditionMinScore = 10000;
  /// Skin offered to keep after a win; -1 = none.
  int m_trySkinIndex = -1;
  /// Score for two stars.
  int m_minScore2Stars = 0;
  /// Score for three stars.
  int m_minScore3Stars = 0;
  /// Joint holding the character before the attempt (ClickToEject, DriveVehicle; optional in
  /// Default). Its connected body becomes the character's anchor at spawning.
  engine::Ref<engine::Joint> m_playerJoint;
  /// Joints holding the character's feet in a vehicle (DriveVehicle only).
  engine::Ref<engine::Joint> m_jointLegL;
  engine::Ref<engine::Joint> m_jointLegR;

  // ---- Operations ----

  /// Only in WaitingToStart: State becomes Playing, the saved gameplay start count goes up by
  /// one and OnGameplayStart is invoked. Called when the player first presses the screen
  /// outside any button.
  void StartGameplay();
  /// Playing, before the push, and (Default levels only) an arrow exists.
  bool IsAbleToPushCharacter() const;
  /// Pushes (Default: an impulse of -(normal x push force) at the selected hit), releases
  /// (ClickToEject) or throws the character out of its vehicle (DriveVehicle). False, doing
  /// nothing, when IsAbleToPushCharacter is false or (Default) the selected hit's body is gone.
  bool PushCharacter();
  /// Only while Playing after the push: adds floor(equipped skin's score multiplier x
  /// `scoreToAdd`) to the score and returns true; otherwise false and nothing changes.
  bool AddScore(int scoreToAdd);
  /// 0 for a score of 0 (whatever the thresholds), else 3 from m_minScore3Stars, 2 from
  /// m_minScore2Stars, else 1.
  int GetCurrentStars() const;
  /// A DriveVehicle level before the push.
  bool IsDrivingVehicle() const;
  /// The character's ragdoll root, and in `offset` `cameraPos` minus its position. Without a
  /// character: logs "Player could not be found, camera target null!", returns null and a zero
  /// offset.
  engine::Transform* GetPlayerCameraTarget(const engine::Vector3& cameraPos, engine::Vector3& offset) const;
  /// Casts `ray` up to 1000 units against the "PlayerRagdoll" layer into Hits(), nearest first;
  /// returns the number of hits.
  int RaycastPlayerRagdoll(const engine::Ray& ray) const;
  /// Makes the character limp for good (active-ragdoll controllers killed, or every body of a
  /// RagdollComponent character simulated).
  void KillPlayerRagdoll();
  /// (Re)creates the character: the equipped character skin for a negative index, else that
  /// skin. The previous character's object is destroyed.
  void SpawnPlayer(int skinIndex);
  /// One aiming step as the player's finger gives it, from a point on the screen (pixels, origin
  /// bottom-left) and the primary button's state this frame. Each frame's aiming (Default levels
  /// before the push) calls it with the raw pointer; the simulator calls it with a scripted
  /// point. Does nothing outside a Default level before the push.
  void Aim(const engine::Vector3& screenPoint, bool buttonDown, bool buttonHeld);
  /// Places the arrow on the ragdoll under a screen point at once, as a press there would: true
  /// when the aiming ray hits the ragdoll (then an arrow exists and the selected hit is set).
  bool AimAtScreenPoint(const engine::Vector3& screenPoint);
  /// The pure win/lose rule, after the minimum time since the push: see the decision table in
  /// docs/level-session.md.
  static Decision Decide(bool ragdollMoving, bool pastMaxTimeOrBelowKillY, bool inFailZone,
                         bool hasFinishZones, bool inFinishZone, int score, int minScore);

  // ---- Run-time state (read-only for everyone else unless noted) ----

  LevelState State() const { return m_state; }
  PlayerInputState GetPlayerInputState() const { return m_playerInputState; }
  engine::Camera* GetCamera() const;
  GameCamera* GetGameCamera() const;
  Player* GetPlayer() const;
  /// Push impulse the push would apply now.
  float GetPushForce() const { return m_aiming.PushForce(); }
  /// Point of the push-power swing, 0 to 1 (the HUD's fill amount).
  float GetPushForcePercent() const { return m_aiming.PushForcePercent(); }
  /// The player is dragging the aiming arrow over the ragdoll.
  bool IsControllingArrow() const { return m_aiming.IsControllingArrow(); }
  /// The aiming arrow, or null before the first aim and after the push.
  engine::Transform* GetArrow() const { return m_aiming.Arrow(); }
  int GetScore() const { return m_scoring.Score(); }
  /// Set by the application controller on a win.
  bool IsNewHighscore() const { return m_scoring.IsNewHighscore(); }
  void SetIsNewHighscore(bool value) { m_scoring.SetIsNewHighscore(value); }
  bool IsNewStarCount() const { return m_scoring.IsNewStarCount(); }
  void SetIsNewStarCount(bool value) { m_scoring.SetIsNewStarCount(value); }
  /// Coins picked up in this attempt; pickups add to them.
  int GetCollectedCoins() const { return m_scoring.CollectedCoins(); }
  void AddCollectedCoins(int coins) { m_scoring.AddCollectedCoins(coins); }
  /// Animated score and air-time score shown on the HUD.
  const helperkit::UINumberTextAnimator& GetScoreNumberAnimator() const {
    return m_scoring.ScoreNumberAnimator();
  }
  const helperkit::UINumberTextAnimator& GetAirTimeTextAnimator() const {
    return m_scoring.AirTimeTextAnimator();
  }
  /// Finish and fail zones of the level (found at creation; may be empty).
  const std::vector<engine::Ref<TriggerLevelFinish>>& GetLevelFinishTriggers() const {
    return m_decision.FinishZones();
  }
  const std::vector<engine::Ref<TriggerLevelFail>>& GetLevelFailTriggers() const {
    return m_decision.FailZones();
  }
  /// Bit mask of the "PlayerRagdoll" layer.
  int GetLayerMaskPlayerRagdoll() const { return m_aiming.LayerMaskPlayerRagdoll(); }
  /// Where the push is applied; its references test as gone once the character is.
  const engine::RaycastHit& GetSelectedHit() const { return m_aiming.SelectedHit(); }
  /// Game time of the push, seconds.
  float GetTimeCharacterStartedToFall() const { return m_timeCharacterStartedToFall; }
  /// Direction of the push-power swing, +1 or -1.
  float GetPushForceDir() const { return m_aiming.PushForceDir(); }
  engine::Transform* GetPlayerSpawnPoint() const;
  /// Character skin the spawned character wears, and arrow skin the arrow wears.
  int GetCharacterSkinIndex() const { return m_characterSkinIndex; }
  int GetArrowSkinIndex() const { return m_aiming.ArrowSkinIndex(); }

  /// The tuning record the level plays by.
  static const GameManagerData& Data();
  /// Index of the loaded level template (what the callbacks pass); -1 when unknown.
  static int CurrentLevelIndex();
  /// Asks the application controller for a haptic pulse of `kind` (it applies the saved
  /// setting and the cooldown).
  static void Vibrate(HapticKind kind);

  void Awake() override;
  void Start() override;
  /// Content checks: those of the base, and a level with enemies must name a navigation mesh.
  void CheckContent(engine::TemplateCheck& check) const override;
  void Update() override;

 private:
  void UpdateSkinChange();
  void UpdateJointLock();
  void UpdateAirTime(float now);
  void UpdateDecision(float now);
  void ReleaseCameraToPlayer();
  void PlaySound(std::string_view soundId) const;
  void Win();
  void Lose();

  static engine::Ref<LevelManager> s_instance;

  LevelState m_state = LevelState::WaitingToStart;
  PlayerInputState m_playerInputState = PlayerInputState::ControlForcePosition;
  engine::Ref<engine::Camera> m_camera;
  engine::Ref<GameCamera> m_gameCamera;
  engine::Ref<Player> m_player;
  float m_timeCharacterStartedToFall = 0.0f;
  engine::Ref<engine::Transform> m_playerSpawnPoint;
  int m_characterSkinIndex = -1;
  helperkit::Timer m_timerConnectPlayerJoint;
  // The persistent services the level works with, found at creation.
  engine::Ref<helperkit::SkinSystem> m_skins;
  engine::Ref<helperkit::BaseAudioManager2D> m_audio;
  LevelAiming m_aiming;
  LevelScoring m_scoring;
  LevelDecision m_decision;
};

}  // namespace game
