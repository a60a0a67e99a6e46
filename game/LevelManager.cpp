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
#include "game/GameConstants.h"
#include "game/GameManagerData.h"
#include "game/Player.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/HelperFunctions.h"
#include "helper_kit/KitAssert.h"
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
[[maybe_unused]] int LevelEquippedSkin(int category) {
  const helperkit::SkinSystem* system = helperkit::SkinSystem::Instance();
  return system != nullptr ? system->GetEquippedSkin(category) : -1;
}

[[maybe_unused]] helperkit::SkinObjectBase* LevelSkinPrefab(int skinIndex) {
  const helperkit::SkinSystem* system = helperkit::SkinSystem::Instance();
  return system != nullptr ? system->GetSkinPrefab(skinIndex) : nullptr;
}

[[maybe_unused]] void LevelPlaySound(std::string_view soundId) {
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
  return nullptr;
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
  static const GameManagerData defaults;
  return defaults;
}

int LevelManager::CurrentLevelIndex() {
  return -1;
}

void LevelManager::Vibrate(HapticKind /*kind*/) {}

void LevelManager::Awake() {
  s_instance = this;
  m_state = LevelState::WaitingToStart;
  Player::SetDriveVehicleLevelQuery([] {
    const LevelManager* level = Instance();
    return level != nullptr && level->m_inputType == LevelInputType::DriveVehicle;
  });

  const int layer = engine::LayerMask::NameToLayer("PlayerRagdoll");
  m_layerMaskPlayerRagdoll = layer >= 0 ? (1 << layer) : 0;

  m_camera = GetComponentInChildren<engine::Camera>();

  engine::GameObject* spawn =
      helperkit::HelperFunctions::FindObjectWithTagWithinChildren(GetGameObject(), "PlayerSpawn", false);
  m_playerSpawnPoint = spawn != nullptr ? &spawn->GetTransform() : nullptr;

  SpawnPlayer(-1);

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
}

void LevelManager::Update() {}

void LevelManager::StartGameplay() {
  if (m_state != LevelState::WaitingToStart) {
    return;
  }
  m_state = LevelState::Playing;
  OnGameplayStart().Invoke(CurrentLevelIndex());
}

bool LevelManager::IsAbleToPushCharacter() const {
  return m_state == LevelState::Playing && m_playerInputState == PlayerInputState::ControlForcePosition &&
         (m_inputType != LevelInputType::Default || m_arrow.Get() != nullptr);
}

bool LevelManager::PushCharacter() {
  return false;
}

bool LevelManager::AddScore(int /*scoreToAdd*/) {
  return false;
}

int LevelManager::GetCurrentStars() const {
  if (m_score >= m_minScore3Stars) {
    return 3;
  }
  if (m_score >= m_minScore2Stars) {
    return 2;
  }
  return m_score > 0 ? 1 : 0;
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
  return helperkit::HelperFunctions::RaycastAllSorted(ray.origin, ray.direction, kLevelRaycastDistance,
                                                      Hits(), engine::LayerMask(m_layerMaskPlayerRagdoll));
}

void LevelManager::KillPlayerRagdoll() {}

void LevelManager::SpawnPlayer(int /*skinIndex*/) {}

void LevelManager::Aim(const engine::Vector3& /*screenPoint*/, bool /*buttonDown*/, bool /*buttonHeld*/) {}

bool LevelManager::AimAtScreenPoint(const engine::Vector3& /*screenPoint*/) {
  return false;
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

void LevelManager::UpdatePushForce(float /*deltaTime*/) {}
void LevelManager::UpdateSkinChange() {}
void LevelManager::UpdateArrowSkin() {}
void LevelManager::UpdateJointLock() {}
void LevelManager::UpdateAirTime(float /*now*/) {}
void LevelManager::UpdateDecision(float /*now*/) {}
void LevelManager::PlaceArrow(const engine::RaycastHit& /*hit*/) {}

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
