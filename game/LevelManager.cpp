/*
 * Runs one attempt at a level, from spawning the character to announcing the result. Awake gathers
 * the camera, spawn point and services and spawns the character; Start sets up the camera; Update
 * then drives aiming, skin changes, air time and the final judgement each frame. Two fields steer
 * the flow: m_state opens and closes the attempt, and m_playerInputState flips from aiming to
 * falling in PushCharacter. Calls therefore have to come in the order StartGameplay,
 * PushCharacter, AddScore, and one made out of turn is refused without changing anything.
 */
#include "game/LevelManager.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/content/LayerMask.h"
#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/SaturatingAdd.h"
#include "engine/input/Input.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/scene/TemplateCheck.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/BodyPart.h"
#include "game/GameCamera.h"
#include "game/GameConstants.h"
#include "game/GameManager.h"
#include "game/GameManagerData.h"
#include "game/Player.h"
#include "game/VehicleMovement.h"
#include "game/characters/EnemyInput.h"
#include "game/characters/NavMeshDebugPanel.h"
#include "game/save/SaveDataManager.h"
#include "helper_kit/BaseAudioManager2D.h"
#include "helper_kit/HelperFunctionsScene.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/RagdollComponent.h"
#include "helper_kit/skins/SkinObjectBase.h"
#include "helper_kit/skins/SkinSystem.h"

namespace game {

// Only authored settings are registered here. Run-time state, such as the attempt's state or the
// skin being worn, is left out and starts from its member initialisers.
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

// Each Awake overwrites this, so while two levels exist together, Instance() returns the newer
// one.
engine::Ref<LevelManager> LevelManager::s_instance;

namespace {

// The equipped skin of a category, -1 without a skin system.
int LevelEquippedSkin(const helperkit::SkinSystem* skins, int category) {
  // UpdateSkinChange reads a negative result as "nothing to change to", so a level without a skin
  // system never respawns its character for a skin.
  return skins != nullptr ? skins->GetEquippedSkin(category) : -1;
}

helperkit::SkinObjectBase* LevelSkinPrefab(const helperkit::SkinSystem* skins, int skinIndex) {
  return skins != nullptr ? skins->GetSkinPrefab(skinIndex) : nullptr;
}

}  // namespace

LevelManager* LevelManager::Instance() {
  return s_instance.Get();
}

// The signal is a function-local static, created on the first call. Listeners can subscribe before
// any level exists, and their subscriptions outlast the single level instance.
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

void LevelManager::CheckContent(engine::TemplateCheck& check) const {
  helperkit::ScenePrefabBase::CheckContent(check);
  if (m_navMeshData == nullptr && GetGameObject().GetComponentInChildren<EnemyInput>(true) != nullptr) {
    check.Problem(
        *this, {{this, "m_navMeshData"}},
        GetGameObject().GetName() + " has enemies but no navigation mesh (m_navMeshData) to walk on");
  }
}

void LevelManager::Awake() {
  s_instance = this;
  m_state = LevelState::WaitingToStart;
  m_skins = helperkit::SkinSystem::Instance();
  m_audio = helperkit::BaseAudioManager2D::InstanceBase();
  // The query captures nothing and looks up the current level on every call, so it holds no
  // pointer to this level that could dangle. Without a level it answers false.
  Player::SetDriveVehicleLevelQuery([] {
    const LevelManager* level = Instance();
    return level != nullptr && level->m_inputType == LevelInputType::DriveVehicle;
  });

  m_aiming.FindRagdollLayer();

  m_gameCamera = GetComponentInChildren<GameCamera>();
  // The engine camera is expected on the same object as the GameCamera. Without a GameCamera both
  // references stay null.
  m_camera = m_gameCamera.Get() != nullptr ? m_gameCamera->GetComponent<engine::Camera>() : nullptr;

  engine::GameObject* spawn =
      helperkit::HelperFunctionsScene::FindObjectWithTagWithinChildren(GetGameObject(), "PlayerSpawn", false);
  m_playerSpawnPoint = spawn != nullptr ? &spawn->GetTransform() : nullptr;

  // Has to follow the lookups above: SpawnPlayer reads the equipped skin from m_skins and its
  // place from m_playerSpawnPoint.
  SpawnPlayer(-1);

  m_decision.FindZones(GetGameObject());
  m_aiming.Reset(Data());
  m_scoring.ResetAnimators();
}

void LevelManager::Start() {
  ScenePrefabBase::Start();
  if (m_navMeshData != nullptr) {
    NavMeshDebugPanel::Add(this);
  }
  GameCamera* camera = m_gameCamera.Get();
  if (camera == nullptr) {
    return;
  }
  camera->Create();
  // In a vehicle level the camera follows the vehicle with its X position and rotation locked;
  // ReleaseCameraToPlayer undoes this at the push. The locks apply even when no vehicle is found.
  if (m_inputType == LevelInputType::DriveVehicle) {
    if (const VehicleMovement* vehicle = GetComponentInChildren<VehicleMovement>()) {
      camera->SetTarget(&vehicle->GetTransform());
    }
    camera->LockXPosition();
    camera->LockRotation();
  }
}

// The order matters. A skin change may respawn the character and restart the joint timer, so it
// runs before the joint check. Air time runs before the decision, so points earned in this frame
// already count towards the minimum score.
void LevelManager::Update() {
  const float now = engine::Time::GetTime();
  m_scoring.UpdateAnimators();
  m_timerConnectPlayerJoint.Update();

  m_aiming.UpdatePushForce(engine::Time::DeltaTime(), Data());
  UpdateSkinChange();
  m_aiming.UpdateArrowSkin(GetTransform(), m_skins.Get());
  UpdateJointLock();
  UpdateAirTime(now);

  if (m_playerInputState == PlayerInputState::ControlForcePosition) {
    // The other input types have nothing to aim; until PushCharacter is called, this branch does
    // nothing for them.
    if (m_inputType == LevelInputType::Default) {
      Aim(engine::Input::MousePosition(), engine::Input::GetMouseButtonDown(0),
          engine::Input::GetMouseButton(0));
    }
  } else {
    UpdateDecision(now);
  }
}

void LevelManager::StartGameplay() {
  // A repeated call stops here, so one attempt raises the saved start count only once.
  if (m_state != LevelState::WaitingToStart) {
    return;
  }
  m_state = LevelState::Playing;
  if (SaveDataManager* save = GameManager::GetSaveDataManager()) {
    // A saved count may already stand at the limit; it stays there.
    save->Data().m_gameplayStartCount = engine::SaturatingAdd(save->Data().m_gameplayStartCount, 1);
  }
  // Invoked last, so listeners already see the Playing state and the raised count.
  OnGameplayStart().Invoke(CurrentLevelIndex());
}

bool LevelManager::IsAbleToPushCharacter() const {
  // A Default level also needs an arrow, because its push is aimed at the selected hit. The other
  // types can go as soon as the level is Playing.
  return m_state == LevelState::Playing && m_playerInputState == PlayerInputState::ControlForcePosition &&
         (m_inputType != LevelInputType::Default || m_aiming.Arrow() != nullptr);
}

bool LevelManager::PushCharacter() {
  if (!IsAbleToPushCharacter()) {
    return false;
  }
  // The hit's body belongs to the character: a push that would land on nothing (the body went
  // with a respawn) changes nothing at all, so the attempt can still be aimed again.
  engine::Rigidbody* pushedBody = nullptr;
  if (m_inputType == LevelInputType::Default) {
    pushedBody = m_aiming.SelectedHit().rigidbody.Get();
    if (pushedBody == nullptr) {
      return false;
    }
  }

  const GameManagerData& data = Data();
  // From here on IsAbleToPushCharacter is false, so a second call cannot push again. The time
  // stored next is the zero point from which UpdateDecision measures the fall.
  m_playerInputState = PlayerInputState::ControlCharacterFall;
  m_timeCharacterStartedToFall = engine::Time::GetTime();
  PlaySound("push");
  Vibrate(data.m_vibrationPush);

  switch (m_inputType) {
    case LevelInputType::Default: {
      m_aiming.RemoveArrow();
      // Has to come before the push: the bodies of a RagdollComponent character may be kinematic
      // until this call, and a kinematic body does not react to an impulse.
      KillPlayerRagdoll();
      m_aiming.PushAtSelectedHit(*pushedBody);
      break;
    }
    case LevelInputType::ClickToEject:
      // Removing the joint is the whole release. SpawnPlayer has already made a character hanging
      // from it limp, so no further kill is needed.
      engine::Destroy(m_playerJoint.Get());
      break;
    case LevelInputType::DriveVehicle: {
      engine::Destroy(m_playerJoint.Get());
      engine::Destroy(m_jointLegL.Get());
      engine::Destroy(m_jointLegR.Get());
      ReleaseCameraToPlayer();
      const Player* player = m_player.Get();
      // The impulse acts on the anchor, the same body the holding joint was connected to. Without
      // a character or an anchor the throw is skipped, but the joints are still gone and the
      // attempt goes on.
      if (engine::Rigidbody* anchor = player != nullptr ? player->Anchor() : nullptr) {
        anchor->AddForce(data.m_vehicleDetachForceDir * data.m_vehicleDetachForceScale,
                         engine::ForceMode::Impulse);
      }
      PlaySound("crash");
      break;
    }
  }
  return true;
}

bool LevelManager::AddScore(int scoreToAdd) {
  // Impacts before the push or after the result earn nothing.
  if (m_state != LevelState::Playing || m_playerInputState != PlayerInputState::ControlCharacterFall) {
    return false;
  }
  // The multiplier is read anew for each award, so a change of skin affects later points but not
  // those already counted.
  m_scoring.Add(scoreToAdd, LevelScoring::Multiplier(m_skins.Get()));
  return true;
}

int LevelManager::GetCurrentStars() const {
  return m_scoring.Stars(m_minScore2Stars, m_minScore3Stars);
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
  // Adding the offset to the root's position gives back the camera position. With the camera at
  // (0, 5, -10) and the root at (0, 2, 0), the offset is (0, 3, -10).
  offset = cameraPos - root->GetPosition();
  return root;
}

int LevelManager::RaycastPlayerRagdoll(const engine::Ray& ray) const {
  return m_aiming.RaycastPlayerRagdoll(ray);
}

void LevelManager::KillPlayerRagdoll() {
  Player* player = m_player.Get();
  if (player == nullptr) {
    return;
  }
  // An active ragdoll takes precedence: when there is one, its optional second controller is
  // killed too and the RagdollComponent path below is not reached.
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
  // Without a controller, limpness comes from handing each body to the physics simulation. The
  // animator is then disabled so that it does not go on posing the same bones.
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
  // Cleared before the template lookup, so a failed spawn leaves the level with no character
  // instead of a reference to the one being destroyed.
  m_player.Reset();
  // The old character's bodies go with it: nothing may keep aiming or pushing at them.
  m_aiming.ClearArrow();

  helperkit::SkinObjectBase* prefab = nullptr;
  // The index is recorded before the template is checked. If the equipped skin has no template,
  // UpdateSkinChange then sees no difference and does not retry, and log the error, every frame.
  if (skinIndex < 0) {
    m_characterSkinIndex = LevelEquippedSkin(m_skins.Get(), GameConstants::skinCategoryCharacter);
    prefab = LevelSkinPrefab(m_skins.Get(), m_characterSkinIndex);
  } else {
    m_characterSkinIndex = skinIndex;
    prefab = LevelSkinPrefab(m_skins.Get(), skinIndex);
  }
  if (prefab == nullptr) {
    engine::Log::Error("character skin template not found: " + std::to_string(m_characterSkinIndex));
    return;
  }

  const engine::Transform* spawn = m_playerSpawnPoint.Get();
  // Without a spawn point the character appears at the level's own position and rotation.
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

  // A level without a holding joint is finished here, and the character stays as its template made
  // it. The foot joints below are therefore only connected in levels that also have a holding
  // joint.
  engine::Joint* holding = m_playerJoint.Get();
  if (holding == nullptr) {
    return;
  }
  if (engine::Rigidbody* anchor = player->Anchor()) {
    // A held character hangs limp: its animator is stopped, its ragdoll killed and an active
    // ragdoll's weights lowered, all before the joint takes hold of the anchor.
    if (engine::Animator* animator = character->GetComponentInChildren<engine::Animator>()) {
      animator->SetEnabled(false);
    }
    KillPlayerRagdoll();
    if (engine::ActiveRagdoll* controller = player->m_activeRagdoll.Get()) {
      controller->m_pinWeight = 0.0f;
      controller->m_muscleWeight = 0.5f;
    }
    holding->SetConnectedBody(anchor);
    // The joint is connected now, but its rotation is locked only when this delay has passed; see
    // UpdateJointLock.
    m_timerConnectPlayerJoint.Start(Data().m_ragdollConnectPlayerJointDelay, false);
  } else {
    engine::Log::Error(character->GetName() + " Has no connection anchor defined!");
  }

  if (m_inputType != LevelInputType::DriveVehicle) {
    return;
  }
  // The feet are found by exact name, "foot_l" and "foot_r". A skin template whose parts are named
  // differently leaves the foot joints unconnected, without an error.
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

void LevelManager::Aim(const engine::Vector3& screenPoint, bool buttonDown, bool buttonHeld) {
  // Update has already made this check for its own call; the guard covers AimAtScreenPoint and
  // callers from outside.
  if (m_inputType != LevelInputType::Default ||
      m_playerInputState != PlayerInputState::ControlForcePosition) {
    return;
  }
  m_aiming.Aim(m_camera.Get(), screenPoint, buttonDown, buttonHeld, GetTransform(), m_skins.Get());
}

bool LevelManager::AimAtScreenPoint(const engine::Vector3& screenPoint) {
  Aim(screenPoint, true, true);
  // Both tests are needed: an arrow left from an earlier aim may still exist when this press
  // misses the ragdoll.
  return m_aiming.IsControllingArrow() && m_aiming.Arrow() != nullptr;
}

LevelManager::Decision LevelManager::Decide(bool ragdollMoving, bool pastMaxTimeOrBelowKillY, bool inFailZone,
                                            bool hasFinishZones, bool inFinishZone, int score, int minScore) {
  return LevelDecision::Decide(ragdollMoving, pastMaxTimeOrBelowKillY, inFailZone, hasFinishZones,
                               inFinishZone, score, minScore);
}

void LevelManager::UpdateSkinChange() {
  const int equipped = LevelEquippedSkin(m_skins.Get(), GameConstants::skinCategoryCharacter);
  // While skin 2 is worn and 5 becomes equipped, the character is respawned once: SpawnPlayer
  // records 5, so the next frame finds them equal and returns here.
  if (equipped < 0 || equipped == m_characterSkinIndex) {
    return;
  }
  const Player* player = m_player.Get();
  const bool usesRagdollComponent = player != nullptr && player->m_activeRagdoll.Get() == nullptr &&
                                    player->m_ragdollComponent.Get() != nullptr;
  const engine::ActiveRagdoll* controller = player != nullptr ? player->m_activeRagdoll.Get() : nullptr;
  const bool alive = controller != nullptr && controller->IsAlive();
  // In a Default level an active ragdoll that has been killed, as the push does, is not replaced.
  // The other input types cannot use that test, since their held characters are killed at
  // spawning.
  if (usesRagdollComponent || alive || m_inputType != LevelInputType::Default) {
    SpawnPlayer(equipped);
  }
}

void LevelManager::UpdateJointLock() {
  if (!m_timerConnectPlayerJoint.Elapsed()) {
    return;
  }
  // Stopped so that the lock is applied once per spawn; SpawnPlayer starts the timer again for the
  // next character.
  m_timerConnectPlayerJoint.Stop();
  // The cast gives null for another kind of joint, and also when the push has destroyed the joint
  // before the delay ran out. Then there is nothing to lock.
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
    // The state checks above are the same as AddScore's, so a due tick is never refused and the
    // air-time counter and the score move together.
    if (m_scoring.TickAirTime(now, data)) {
      AddScore(data.m_scoreOnAirTimePerTick);
    }
    return;
  }
  // Runs in every frame without flight, so the counter shows the points of the current flight
  // only.
  m_scoring.ResetAirTime();
}

void LevelManager::UpdateDecision(float now) {
  // Aim no longer reaches m_aiming after the push, so a drag still in progress has to be ended
  // here.
  m_aiming.StopControllingArrow();
  // Judge receives the seconds since the push: pushed at 12.0 and now at 15.5 gives 3.5. It keeps
  // being asked after the result, when the guards in Win and Lose ignore its answer.
  switch (m_decision.Judge(now - m_timeCharacterStartedToFall, m_player.Get(), GetScore(),
                           m_winConditionMinScore, Data())) {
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

void LevelManager::ReleaseCameraToPlayer() {
  if (GameCamera* camera = m_gameCamera.Get()) {
    camera->UnlockXPosition();
    camera->UnlockRotation();
    camera->SetTargetToPlayer(true);
  }
}

void LevelManager::PlaySound(std::string_view soundId) const {
  if (helperkit::BaseAudioManager2D* audio = m_audio.Get()) {
    audio->PlaySound(soundId);
  }
}

void LevelManager::Win() {
  if (m_state != LevelState::Playing) {
    return;
  }
  // Set before the signal goes out, so listeners read the final state and a nested call cannot
  // announce the result twice.
  m_state = LevelState::Won;
  OnLevelCompleted().Invoke(CurrentLevelIndex());
}

void LevelManager::Lose() {
  // A level already won cannot be lost afterwards; the first result stands.
  if (m_state != LevelState::Playing) {
    return;
  }
  m_state = LevelState::Lost;
  OnLevelFailed().Invoke(CurrentLevelIndex());
}

}  // namespace game
