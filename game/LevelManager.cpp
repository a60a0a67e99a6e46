#include "game/LevelManager.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/BodyPart.h"
#include "game/GameCamera.h"
#include "game/GameConstants.h"
#include "game/GameManager.h"
#include "game/GameManagerData.h"
#include "game/Player.h"
#include "game/TriggerLevelFail.h"
#include "game/TriggerLevelFinish.h"
#include "game/VehicleMovement.h"
#include "game/save/SaveDataManager.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/HelperFunctionsPhysics.h"
#include "helper_kit/HelperFunctionsScene.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/QuaternionUtil.h"
#include "helper_kit/RagdollComponent.h"
#include "helper_kit/skins/SkinObjectBase.h"
#include "helper_kit/skins/SkinSystem.h"

namespace game {

PF_DEFINE_COMPONENT(LevelManager) {
  type.Field("m_type", &LevelManager::m_type);
  type.Field("m_level_Icon", &LevelManager::m_level_Icon);
  type.Field("m_inputType", &LevelManager::m_inputType);
  type.Field("m_winConditionMinScore", &LevelManager::m_winConditionMinScore);
  type.Field("m_trySkinIndex", &LevelManager::m_trySkinIndex);
  type.Field("m_minScore2Stars", &LevelManager::m_minScore2Stars);
  type.Field("m_minScore3Stars", &LevelManager::m_minScore3Stars);
  type.Field("m_playerJoint", &LevelManager::m_playerJoint);
  type.Field("m_jointLegL", &LevelManager::m_jointLegL);
  type.Field("m_jointLegR", &LevelManager::m_jointLegR);
}

engine::Ref<LevelManager> LevelManager::s_instance;

namespace {

constexpr float kLevelRaycastDistance = 1000.0f;

// The equipped skin of a category, -1 without a skin system.
int LevelEquippedSkin(int category) {
  const helperkit::SkinSystem* system = helperkit::SkinSystem::Instance();
  return system != nullptr ? system->GetEquippedSkin(category) : -1;
}

helperkit::SkinObjectBase* LevelSkinPrefab(int skinIndex) {
  const helperkit::SkinSystem* system = helperkit::SkinSystem::Instance();
  return system != nullptr ? system->GetSkinPrefab(skinIndex) : nullptr;
}

void LevelPlaySound(std::string_view soundId) {
  if (helperkit::BaseAudioManager2D* audio = helperkit::BaseAudioManager2D::InstanceBase()) {
    audio->PlaySound(soundId);
  }
}

}  // namespace

LevelManager* LevelManager::Instance() {
  return s_instance.Get();
}

engine::Signal<int>& LevelManager::OnGameplayStart() {
  static engine::Signal<int> signal;
  return signal;
}

engine::Signal<int>& LevelManager::OnLevelFailed() {
  static engine::Signal<int> signal;
  return signal;
}

engine::Signal<int>& LevelManager::OnLevelCompleted() {
  static engine::Signal<int> signal;
  return signal;
}

std::vector<engine::RaycastHit>& LevelManager::Hits() {
  static std::vector<engine::RaycastHit> hits;
  return hits;
}

engine::Camera* LevelManager::GetCamera() const {
  return m_camera.Get();
}

GameCamera* LevelManager::GetGameCamera() const {
  return m_gameCamera.Get();
}

Player* LevelManager::GetPlayer() const {
  return m_player.Get();
}

engine::Transform* LevelManager::GetArrow() const {
  return m_arrow.Get();
}

engine::Transform* LevelManager::GetPlayerSpawnPoint() const {
  return m_playerSpawnPoint.Get();
}

const GameManagerData& LevelManager::Data() {
  return GameManager::Data();
}

int LevelManager::CurrentLevelIndex() {
  return GameManager::CurrentLevelIndex();
}

void LevelManager::Vibrate(HapticKind kind) {
  GameManager::Vibrate(kind);
}

void LevelManager::Awake() {
  s_instance = this;
  m_state = LevelState::WaitingToStart;
  Player::SetDriveVehicleLevelQuery([] {
    const LevelManager* level = Instance();
    return level != nullptr && level->m_inputType == LevelInputType::DriveVehicle;
  });

  const int layer = engine::LayerMask::NameToLayer("PlayerRagdoll");
  m_layerMaskPlayerRagdoll = layer >= 0 ? (1 << layer) : 0;

  m_gameCamera = GetComponentInChildren<GameCamera>();
  m_camera = m_gameCamera.Get() != nullptr ? m_gameCamera->GetComponent<engine::Camera>() : nullptr;

  engine::GameObject* spawn =
      helperkit::HelperFunctionsScene::FindObjectWithTagWithinChildren(GetGameObject(), "PlayerSpawn", false);
  m_playerSpawnPoint = spawn != nullptr ? &spawn->GetTransform() : nullptr;

  SpawnPlayer(-1);

  std::vector<TriggerLevelFinish*> finishZones;
  GetGameObject().GetComponentsInChildren(finishZones);
  m_levelFinishTriggers.assign(finishZones.begin(), finishZones.end());
  std::vector<TriggerLevelFail*> failZones;
  GetGameObject().GetComponentsInChildren(failZones);
  m_levelFailTriggers.assign(failZones.begin(), failZones.end());

  const GameManagerData& data = Data();
  m_pushForcePercent = 0.5f;
  m_pushForceDir = 1.0f;
  m_pushForce = engine::Mathf::Lerp(data.m_minForcePushCharacter, data.m_maxForcePushCharacter, 0.5f);
  m_isControllingArrow = false;

  m_scoreNumberAnimator.Reset(0.0, true, 0.3f, 0.001f);
  m_airTimeTextAnimator.Reset(0.0, true, 0.3f, 0.001f);
}

void LevelManager::Start() {
  ScenePrefabBase::Start();
  GameCamera* camera = m_gameCamera.Get();
  if (camera == nullptr) {
    return;
  }
  camera->Create();
  if (m_inputType == LevelInputType::DriveVehicle) {
    if (const VehicleMovement* vehicle = GetComponentInChildren<VehicleMovement>()) {
      camera->SetTarget(&vehicle->GetTransform());
    }
    camera->LockXPosition();
    camera->LockRotation();
  }
}

void LevelManager::Update() {
  const float now = engine::Time::GetTime();
  m_scoreNumberAnimator.Update();
  m_airTimeTextAnimator.Update();
  m_timerConnectPlayerJoint.Update();

  UpdatePushForce(engine::Time::DeltaTime());
  UpdateSkinChange();
  UpdateArrowSkin();
  UpdateJointLock();
  UpdateAirTime(now);

  if (m_playerInputState == PlayerInputState::ControlForcePosition) {
    if (m_inputType == LevelInputType::Default) {
      Aim(engine::Input::MousePosition(), engine::Input::GetMouseButtonDown(0),
          engine::Input::GetMouseButton(0));
    }
  } else {
    UpdateDecision(now);
  }
}

void LevelManager::StartGameplay() {
  if (m_state != LevelState::WaitingToStart) {
    return;
  }
  m_state = LevelState::Playing;
  if (SaveDataManager* save = GameManager::GetSaveDataManager()) {
    save->Data().m_gameplayStartCount += 1;
  }
  OnGameplayStart().Invoke(CurrentLevelIndex());
}

bool LevelManager::IsAbleToPushCharacter() const {
  return m_state == LevelState::Playing && m_playerInputState == PlayerInputState::ControlForcePosition &&
         (m_inputType != LevelInputType::Default || m_arrow.Get() != nullptr);
}

bool LevelManager::PushCharacter() {
  if (!IsAbleToPushCharacter()) {
    return false;
  }
  // The hit's body belongs to the character: a push that would land on nothing (the body went
  // with a respawn) changes nothing at all, so the attempt can still be aimed again.
  engine::Rigidbody* pushedBody = nullptr;
  if (m_inputType == LevelInputType::Default) {
    pushedBody = m_selectedHit.rigidbody.Get();
    if (pushedBody == nullptr) {
      return false;
    }
  }

  const GameManagerData& data = Data();
  m_playerInputState = PlayerInputState::ControlCharacterFall;
  m_timeCharacterStartedToFall = engine::Time::GetTime();
  LevelPlaySound("push");
  Vibrate(data.m_vibrationPush);

  switch (m_inputType) {
    case LevelInputType::Default: {
      if (engine::Transform* arrow = m_arrow.Get()) {
        engine::Destroy(&arrow->GetGameObject());
      }
      m_arrow.Reset();
      KillPlayerRagdoll();
      pushedBody->AddForceAtPosition(-(m_selectedHit.normal * m_pushForce), m_selectedHit.point,
                                     engine::ForceMode::Impulse);
      break;
    }
    case LevelInputType::ClickToEject:
      engine::Destroy(m_playerJoint.Get());
      break;
    case LevelInputType::DriveVehicle: {
      engine::Destroy(m_playerJoint.Get());
      engine::Destroy(m_jointLegL.Get());
      engine::Destroy(m_jointLegR.Get());
      ReleaseCameraToPlayer();
      const Player* player = m_player.Get();
      if (engine::Rigidbody* anchor = player != nullptr ? player->Anchor() : nullptr) {
        anchor->AddForce(data.m_vehicleDetachForceDir * data.m_vehicleDetachForceScale,
                         engine::ForceMode::Impulse);
      }
      LevelPlaySound("crash");
      break;
    }
  }
  return true;
}

bool LevelManager::AddScore(int scoreToAdd) {
  if (m_state != LevelState::Playing || m_playerInputState != PlayerInputState::ControlCharacterFall) {
    return false;
  }
  m_score += static_cast<int>(std::floor(ScoreMultiplier() * static_cast<float>(scoreToAdd)));
  m_scoreNumberAnimator.SetTargetValue(m_score);
  return true;
}

float LevelManager::ScoreMultiplier() {
  const helperkit::SkinSystem* system = helperkit::SkinSystem::Instance();
  if (system == nullptr) {
    return 1.0f;
  }
  const int equipped = system->GetEquippedSkin(GameConstants::skinCategoryCharacter);
  return equipped >= 0 && equipped < system->GetSkinCount() ? system->GetSkinData(equipped).m_scoreMultiplier
                                                            : 1.0f;
}

int LevelManager::GetCurrentStars() const {
  // No score earns no star, whatever the thresholds: with thresholds of 0 an untouched dummy
  // would otherwise get all three.
  if (m_score <= 0) {
    return 0;
  }
  if (m_score >= m_minScore3Stars) {
    return 3;
  }
  if (m_score >= m_minScore2Stars) {
    return 2;
  }
  return 1;
}

bool LevelManager::IsDrivingVehicle() const {
  return m_inputType == LevelInputType::DriveVehicle &&
         m_playerInputState == PlayerInputState::ControlForcePosition;
}

engine::Transform* LevelManager::GetPlayerCameraTarget(const engine::Vector3& cameraPos,
                                                       engine::Vector3& offset) const {
  const Player* player = m_player.Get();
  engine::Transform* root = player != nullptr ? player->m_ragdollRoot.Get() : nullptr;
  if (root == nullptr) {
    engine::Log::Error("Player could not be found, camera target null!");
    offset = engine::Vector3::Zero();
    return nullptr;
  }
  offset = cameraPos - root->GetPosition();
  return root;
}

int LevelManager::RaycastPlayerRagdoll(const engine::Ray& ray) const {
  return helperkit::HelperFunctionsPhysics::RaycastAllSorted(
      ray.origin, ray.direction, kLevelRaycastDistance, Hits(), engine::LayerMask(m_layerMaskPlayerRagdoll));
}

void LevelManager::KillPlayerRagdoll() {
  Player* player = m_player.Get();
  if (player == nullptr) {
    return;
  }
  if (engine::ActiveRagdoll* controller = player->m_activeRagdoll.Get()) {
    controller->Kill();
    if (engine::ActiveRagdoll* additional = player->m_additionalActiveRagdoll.Get()) {
      additional->Kill();
    }
    return;
  }
  helperkit::RagdollComponent* ragdoll = player->m_ragdollComponent.Get();
  if (ragdoll == nullptr) {
    return;
  }
  for (const engine::Ref<engine::Rigidbody>& ref : player->Rigidbodies()) {
    if (engine::Rigidbody* body = ref.Get()) {
      body->SetIsKinematic(false);
    }
  }
  if (engine::Component* animator = ragdoll->m_animator.Get()) {
    animator->SetEnabled(false);
  }
}

void LevelManager::SpawnPlayer(int skinIndex) {
  if (Player* old = m_player.Get()) {
    engine::Destroy(&old->GetGameObject());
  }
  m_player.Reset();
  // The old character's bodies go with it: nothing may keep aiming or pushing at them.
  ClearArrow();

  helperkit::SkinObjectBase* prefab = nullptr;
  if (skinIndex < 0) {
    m_characterSkinIndex = LevelEquippedSkin(GameConstants::skinCategoryCharacter);
    prefab = LevelSkinPrefab(m_characterSkinIndex);
  } else {
    m_characterSkinIndex = skinIndex;
    prefab = LevelSkinPrefab(skinIndex);
  }
  if (prefab == nullptr) {
    engine::Log::Error("character skin template not found: " + std::to_string(m_characterSkinIndex));
    return;
  }

  const engine::Transform* spawn = m_playerSpawnPoint.Get();
  const engine::Vector3 position = spawn != nullptr ? spawn->GetPosition() : GetTransform().GetPosition();
  const engine::Quaternion rotation = spawn != nullptr ? spawn->GetRotation() : GetTransform().GetRotation();
  engine::GameObject* character =
      engine::Instantiate(prefab->GetGameObject(), position, rotation, &GetTransform());
  Player* player = character->GetComponent<Player>();
  helperkit::KitAssert::Check(player != nullptr, "every character skin template carries a Player");
  m_player = player;
  if (player == nullptr) {
    return;
  }

  engine::Joint* holding = m_playerJoint.Get();
  if (holding == nullptr) {
    return;
  }
  if (engine::Rigidbody* anchor = player->Anchor()) {
    if (engine::Animator* animator = character->GetComponentInChildren<engine::Animator>()) {
      animator->SetEnabled(false);
    }
    KillPlayerRagdoll();
    if (engine::ActiveRagdoll* controller = player->m_activeRagdoll.Get()) {
      controller->m_pinWeight = 0.0f;
      controller->m_muscleWeight = 0.5f;
    }
    holding->SetConnectedBody(anchor);
    m_timerConnectPlayerJoint.Start(Data().m_ragdollConnectPlayerJointDelay, false);
  } else {
    engine::Log::Error(character->GetName() + " Has no connection anchor defined!");
  }

  if (m_inputType != LevelInputType::DriveVehicle) {
    return;
  }
  for (const engine::Ref<BodyPart>& ref : player->BodyParts()) {
    BodyPart* part = ref.Get();
    if (part == nullptr) {
      continue;
    }
    auto* body = part->GetComponent<engine::Rigidbody>();
    const std::string name = part->GetLowerName();
    if (name == "foot_l" && m_jointLegL.Get() != nullptr) {
      m_jointLegL->SetConnectedBody(body);
    } else if (name == "foot_r" && m_jointLegR.Get() != nullptr) {
      m_jointLegR->SetConnectedBody(body);
    }
  }
}

void LevelManager::ClearArrow() {
  if (engine::Transform* arrow = m_arrow.Get()) {
    engine::Destroy(&arrow->GetGameObject());
  }
  m_arrow.Reset();
  m_arrowSkinIndex = -1;
  m_selectedHit = engine::RaycastHit{};
  m_arrowRotationDeriv = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
  m_isControllingArrow = false;
}

void LevelManager::Aim(const engine::Vector3& screenPoint, bool buttonDown, bool buttonHeld) {
  if (m_inputType != LevelInputType::Default ||
      m_playerInputState != PlayerInputState::ControlForcePosition) {
    return;
  }
  const engine::Camera* camera = m_camera.Get();
  const int hits = camera != nullptr ? RaycastPlayerRagdoll(camera->ScreenPointToRay(screenPoint)) : 0;
  if (hits > 0 && buttonDown) {
    m_isControllingArrow = true;
  } else if (!buttonHeld) {
    m_isControllingArrow = false;
  }
  if (hits > 0 && m_isControllingArrow) {
    PlaceArrow(Hits().front());
  }
}

bool LevelManager::AimAtScreenPoint(const engine::Vector3& screenPoint) {
  Aim(screenPoint, true, true);
  return m_isControllingArrow && m_arrow.Get() != nullptr;
}

LevelManager::Decision LevelManager::Decide(bool ragdollMoving, bool pastMaxTimeOrBelowKillY, bool inFailZone,
                                            bool hasFinishZones, bool inFinishZone, int score, int minScore) {
  if (ragdollMoving) {
    if (!pastMaxTimeOrBelowKillY) {
      return Decision::Wait;
    }
    return hasFinishZones || score < minScore ? Decision::Lose : Decision::Win;
  }
  if (inFailZone) {
    return Decision::Wait;
  }
  return inFinishZone && score >= minScore ? Decision::Win : Decision::Lose;
}

void LevelManager::UpdatePushForce(float deltaTime) {
  const GameManagerData& data = Data();
  m_pushForcePercent += m_pushForceDir * deltaTime * data.m_pushForceChangeSpeed;
  // An overshooting frame is clamped at the end, not carried over into the way back.
  if (m_pushForcePercent > 1.0f) {
    m_pushForcePercent = 1.0f;
    m_pushForceDir = -m_pushForceDir;
  } else if (m_pushForcePercent < 0.0f) {
    m_pushForcePercent = 0.0f;
    m_pushForceDir = -m_pushForceDir;
  }
  m_pushForce =
      engine::Mathf::Lerp(data.m_minForcePushCharacter, data.m_maxForcePushCharacter, m_pushForcePercent);
}

void LevelManager::UpdateSkinChange() {
  const int equipped = LevelEquippedSkin(GameConstants::skinCategoryCharacter);
  if (equipped < 0 || equipped == m_characterSkinIndex) {
    return;
  }
  const Player* player = m_player.Get();
  const bool usesRagdollComponent = player != nullptr && player->m_activeRagdoll.Get() == nullptr &&
                                    player->m_ragdollComponent.Get() != nullptr;
  const engine::ActiveRagdoll* controller = player != nullptr ? player->m_activeRagdoll.Get() : nullptr;
  const bool alive = controller != nullptr && controller->IsAlive();
  if (usesRagdollComponent || alive || m_inputType != LevelInputType::Default) {
    SpawnPlayer(equipped);
  }
}

void LevelManager::UpdateArrowSkin() {
  engine::Transform* arrow = m_arrow.Get();
  if (arrow == nullptr) {
    return;
  }
  const int equipped = LevelEquippedSkin(GameConstants::skinCategoryArrow);
  if (equipped == m_arrowSkinIndex) {
    return;
  }
  helperkit::SkinObjectBase* prefab = LevelSkinPrefab(equipped);
  if (prefab == nullptr) {
    return;
  }
  engine::GameObject* made = engine::Instantiate(prefab->GetGameObject(), arrow->GetPosition(),
                                                 arrow->GetRotation(), &GetTransform());
  engine::Destroy(&arrow->GetGameObject());
  m_arrow = &made->GetTransform();
  m_arrowSkinIndex = equipped;
}

void LevelManager::UpdateJointLock() {
  if (!m_timerConnectPlayerJoint.Elapsed()) {
    return;
  }
  m_timerConnectPlayerJoint.Stop();
  if (auto* joint = dynamic_cast<engine::ConfigurableJoint*>(m_playerJoint.Get())) {
    joint->SetAngularXMotion(engine::JointMotion::Locked);
    joint->SetAngularYMotion(engine::JointMotion::Locked);
    joint->SetAngularZMotion(engine::JointMotion::Locked);
  }
}

void LevelManager::UpdateAirTime(float now) {
  const GameManagerData& data = Data();
  const Player* player = m_player.Get();
  if (m_state == LevelState::Playing && m_playerInputState == PlayerInputState::ControlCharacterFall &&
      player != nullptr && player->IsInAir()) {
    if (now - m_timeLastAirTimeScoreTick > data.m_scoreOnAirTimeInterval) {
      AddScore(data.m_scoreOnAirTimePerTick);
      m_airTimeTextAnimator.SetTargetValue(m_airTimeTextAnimator.GetTargetValue() +
                                           data.m_scoreOnAirTimePerTick);
      m_timeLastAirTimeScoreTick = now;
    }
    return;
  }
  m_airTimeTextAnimator.Reset(0.0, true, m_airTimeTextAnimator.GetDuration(), 0.001f);
}

void LevelManager::UpdateDecision(float now) {
  const GameManagerData& data = Data();
  m_isControllingArrow = false;
  const float elapsed = now - m_timeCharacterStartedToFall;
  const bool inFinish = IsPlayerInFinishZone();
  const bool inFail = IsPlayerInFailZone();
  if (elapsed <= data.m_winConditionMinTimeSinceCharacterFall) {
    return;
  }
  const Player* player = m_player.Get();
  const engine::Transform* root = player != nullptr ? player->m_ragdollRoot.Get() : nullptr;
  const bool moving = player != nullptr && player->IsRagdollMoving();
  const bool belowKillY = root != nullptr && root->GetPosition().y < data.m_killY;
  const bool pastLimit = elapsed > data.m_winConditionMaxTimeSinceCharacterFall || belowKillY;
  switch (Decide(moving, pastLimit, inFail, !m_levelFinishTriggers.empty(), inFinish, m_score,
                 m_winConditionMinScore)) {
    case Decision::Wait:
      break;
    case Decision::Win:
      Win();
      break;
    case Decision::Lose:
      Lose();
      break;
  }
}

void LevelManager::PlaceArrow(const engine::RaycastHit& hit) {
  engine::Transform* arrow = m_arrow.Get();
  if (arrow == nullptr) {
    const int index = LevelEquippedSkin(GameConstants::skinCategoryArrow);
    helperkit::SkinObjectBase* prefab = LevelSkinPrefab(index);
    if (prefab == nullptr) {
      engine::Log::Error("arrow skin template not found: " + std::to_string(index));
      return;
    }
    engine::GameObject* made = engine::Instantiate(
        prefab->GetGameObject(), hit.point, engine::Quaternion::LookRotation(hit.normal), &GetTransform());
    arrow = &made->GetTransform();
    m_arrow = arrow;
    m_arrowSkinIndex = index;
  }
  m_selectedHit = hit;
  helperkit::KitAssert::Check(hit.rigidbody.Get() != nullptr, "every ragdoll collider has a rigid body");
  arrow->SetPosition(hit.point);
  arrow->SetRotation(SmoothArrowRotation(arrow->GetRotation(), engine::Quaternion::LookRotation(hit.normal)));
}

bool LevelManager::IsPlayerInFinishZone() const {
  bool inside = m_levelFinishTriggers.empty();
  for (const engine::Ref<TriggerLevelFinish>& ref : m_levelFinishTriggers) {
    const TriggerLevelFinish* zone = ref.Get();
    inside = (zone != nullptr && zone->IsPlayerInside()) || inside;
  }
  return inside;
}

bool LevelManager::IsPlayerInFailZone() const {
  bool inside = false;
  for (const engine::Ref<TriggerLevelFail>& ref : m_levelFailTriggers) {
    const TriggerLevelFail* zone = ref.Get();
    inside = (zone != nullptr && zone->IsPlayerInside()) || inside;
  }
  return inside;
}

void LevelManager::ReleaseCameraToPlayer() {
  if (GameCamera* camera = m_gameCamera.Get()) {
    camera->UnlockXPosition();
    camera->UnlockRotation();
    camera->SetTargetToPlayer(true);
  }
}

engine::Quaternion LevelManager::SmoothArrowRotation(const engine::Quaternion& current,
                                                     const engine::Quaternion& target) {
  return helperkit::QuaternionUtil::SmoothDamp(current, target, m_arrowRotationDeriv,
                                               Data().m_arrowRotationSmoothTime);
}

void LevelManager::Win() {
  if (m_state != LevelState::Playing) {
    return;
  }
  m_state = LevelState::Won;
  OnLevelCompleted().Invoke(CurrentLevelIndex());
}

void LevelManager::Lose() {
  if (m_state != LevelState::Playing) {
    return;
  }
  m_state = LevelState::Lost;
  OnLevelFailed().Invoke(CurrentLevelIndex());
}

}  // namespace game
