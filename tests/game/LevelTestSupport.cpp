/*
 * Builds the test world in code instead of loading scenes. SetUp starts the engine, sets assets
 * and project settings, adds physics, then fills a skin table with small character and arrow
 * templates. MakeController can add the application controller, and MakeLevel turns a layout into
 * a template and instantiates it. StartAndAim, StartAndPush and Part then act on the running
 * level. The templates own their prototype objects, and the raw pointers passed between helpers
 * only borrow them.
 */
#include "tests/game/LevelTestSupport.h"

#include "engine/content/LayerMask.h"
#include "engine/content/ProjectSettings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/GameCamera.h"
#include "game/GroundChecker.h"
#include "game/Player.h"
#include "game/TriggerLevelFail.h"
#include "game/TriggerLevelFinish.h"
#include "game/skins/ArrowSkinObject.h"
#include "game/skins/CharacterSkinObject.h"
#include "helper_kit/RagdollComponent.h"

namespace pftest {

namespace {

// Selects what drives a character: Ragdoll adds a RagdollComponent and links it to the player,
// Active adds an ActiveRagdoll and leaves that link unset.
enum class LevelTestDriver { Ragdoll, Active };

engine::GameObject* LevelTestChild(engine::Template& templ, engine::GameObject& parent,
                                   const std::string& name, engine::Vector3 position) {
  engine::GameObject* child = templ.Own(engine::GameObject::CreatePrototype(name));
  child->GetTransform().SetParent(&parent.GetTransform(), false);
  child->GetTransform().SetLocalPosition(position);
  // The layer is copied once, so a parent's layer has to be set before its children are made.
  child->SetLayer(parent.GetLayer());
  return child;
}

// Makes one body part under the root and returns its rigid body, so the caller can use it as
// ragdoll root or anchor.
engine::Rigidbody* LevelTestBody(engine::Template& templ, engine::GameObject& root, const std::string& name,
                                 const std::string& material, engine::Vector3 position,
                                 engine::Vector3 size) {
  engine::GameObject* object = LevelTestChild(templ, root, name, position);
  object->AddComponent<engine::BoxCollider>()->SetSize(size);
  auto* body = object->AddComponent<engine::Rigidbody>();
  body->SetMass(2.0f);
  // Kinematic from the start, so the part keeps its pose under gravity until something releases
  // it.
  body->SetIsKinematic(true);
  object->AddComponent<game::BodyPart>()->m_materialName = material;
  object->AddComponent<game::GroundChecker>();
  return body;
}

std::shared_ptr<engine::Template> LevelTestCharacter(const std::string& name, LevelTestDriver driver,
                                                     bool anchors) {
  auto templ = std::make_shared<engine::Template>();
  engine::GameObject* root = templ->Own(engine::GameObject::CreatePrototype(name));
  // Set before the bodies are added, because they take their layer from the root.
  root->SetLayer(engine::LayerMask::NameToLayer("PlayerRagdoll"));
  root->AddComponent<game::CharacterSkinObject>();
  auto* renderer = root->AddComponent<engine::SkinnedMeshRenderer>();
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (const char* materialName : {"Torso_Mat", "Foot_L_Mat", "Foot_R_Mat"}) {
    auto material = std::make_shared<engine::Material>();
    material->SetName(materialName);
    material->SetColor(engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    materials.push_back(material);
  }
  renderer->SetSharedMaterials(std::move(materials));
  auto* player = root->AddComponent<game::Player>();
  engine::Rigidbody* torso =
      LevelTestBody(*templ, *root, "Torso", "torso", {0.0f, 0.0f, 0.0f}, {0.6f, 0.8f, 0.4f});
  engine::Rigidbody* footL =
      LevelTestBody(*templ, *root, "Foot_L", "Foot_L", {-0.2f, -0.6f, 0.0f}, {0.15f, 0.15f, 0.3f});
  LevelTestBody(*templ, *root, "Foot_R", "foot_r", {0.2f, -0.6f, 0.0f}, {0.15f, 0.15f, 0.3f});
  // These links are filled in after the bodies exist, though the Player component was added
  // earlier.
  player->m_ragdollRoot = &torso->GetTransform();
  player->m_renderer = renderer;
  // Without anchors both fields stay unset, which gives tests a character that has nothing to
  // attach a joint to.
  if (anchors) {
    player->m_connectAnchor = torso;
    player->m_connectVehicleAnchor = footL;
  }
  if (driver == LevelTestDriver::Active) {
    root->AddComponent<engine::ActiveRagdoll>();
  } else {
    player->m_ragdollComponent = root->AddComponent<helperkit::RagdollComponent>();
  }
  return templ;
}

// An arrow is a bare root with its skin component: no collider, no body and no children.
std::shared_ptr<engine::Template> LevelTestArrow(const std::string& name) {
  auto templ = std::make_shared<engine::Template>();
  engine::GameObject* root = templ->Own(engine::GameObject::CreatePrototype(name));
  root->SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
  root->AddComponent<game::ArrowSkinObject>();
  return templ;
}

helperkit::SkinData LevelTestSkin(int category, std::shared_ptr<engine::Template> templ, float multiplier) {
  helperkit::SkinData skin;
  skin.m_category = category;
  // The name is read before the next line moves the template away, which leaves `templ` null.
  skin.m_name = templ->Root()->GetName();
  skin.m_object = std::move(templ);
  skin.m_scoreMultiplier = multiplier;
  return skin;
}

}  // namespace

void LevelTest::SetUp() {
  // The base set-up goes first because the steps below use GetEngine.
  EngineTest::SetUp();
  m_assets = std::make_shared<engine::AssetDatabase>(std::string(PF_SOURCE_DIR) + "/content");
  GetEngine().SetAssets(m_assets);
  // The settings come from the asset database and are made current before the templates below look
  // up layers by name.
  engine::ProjectSettings::SetCurrent(m_assets->ProjectShared());
  // The engine owns the physics world; m_world is a borrowed pointer to it.
  m_world =
      &GetEngine().AddSystem(std::make_unique<engine::PhysicsWorld>(engine::BulletPhysics::CreateBackend()));

  // A skin's index is its position in this table, so the order matters: 0, 2 and 4 are characters
  // (category 0), 1 and 3 are arrows (category 1). The save record equips 0 and 1 by default.
  auto table = std::make_shared<helperkit::SkinTable>();
  table->m_dataArray.push_back(
      LevelTestSkin(0, LevelTestCharacter("Dummy", LevelTestDriver::Ragdoll, true), 1.0f));
  table->m_dataArray.push_back(LevelTestSkin(1, LevelTestArrow("Arrow"), 1.0f));
  table->m_dataArray.push_back(
      LevelTestSkin(0, LevelTestCharacter("Puppet", LevelTestDriver::Active, true), 1.5f));
  table->m_dataArray.push_back(LevelTestSkin(1, LevelTestArrow("ArrowGold"), 1.0f));
  table->m_dataArray.push_back(
      LevelTestSkin(0, LevelTestCharacter("Loose", LevelTestDriver::Ragdoll, false), 1.0f));
  // Unlocks indices 0 to 4, one for each table entry; a skin added to the table needs a higher
  // bound here.
  for (int i = 0; i < 5; ++i) {
    m_save.unlocked.Add(i);
  }
  m_skins = engine::GameObject::Create("Skins")->AddComponent<helperkit::SkinSystem>();
  m_skins->SetSkinTable(table);
  m_skins->Create(&m_save, nullptr);
}

void LevelTest::TearDown() {
  // The engine goes down first, while the level templates and project settings its objects were
  // made with still exist.
  EngineTest::TearDown();
  m_levels.clear();
  engine::ProjectSettings::SetCurrent(nullptr);
}

game::GameManager& LevelTest::MakeController(std::shared_ptr<game::GameManagerData> data) {
  engine::GameObject* object = engine::GameObject::Create("Game");
  // The object is inactive while the component is added and given its record, so activation finds
  // m_data already set.
  object->SetActive(false);
  auto* manager = object->AddComponent<game::GameManager>();
  manager->m_data = std::move(data);
  object->SetActive(true);
  // Run again after activation so that the skin system reads m_save and not the controller's own
  // record.
  m_skins->Create(&m_save, nullptr);
  return *manager;
}

game::LevelManager& LevelTest::MakeLevel(const LevelTestLayout& layout) {
  auto templ = std::make_shared<engine::Template>();
  engine::GameObject* root = templ->Own(engine::GameObject::CreatePrototype("Level_01"));
  auto* level = root->AddComponent<game::LevelManager>();
  level->m_inputType = layout.inputType;
  level->m_winConditionMinScore = layout.winConditionMinScore;
  level->m_minScore2Stars = layout.minScore2Stars;
  level->m_minScore3Stars = layout.minScore3Stars;

  // The camera sits 5 m behind the spawn point at the same height, so a ray through the screen
  // centre meets the torso.
  engine::GameObject* camera = LevelTestChild(*templ, *root, "Camera", {0.0f, layout.spawnY, -5.0f});
  camera->AddComponent<engine::Camera>();
  camera->AddComponent<game::GameCamera>();
  engine::GameObject* spawn = LevelTestChild(*templ, *root, "Spawn", {0.0f, layout.spawnY, 0.0f});
  spawn->SetTag("PlayerSpawn");

  auto makeHook = [&](const std::string& name, engine::Vector3 position) {
    engine::GameObject* hook = LevelTestChild(*templ, *root, name, position);
    // Kinematic, so the hook stays fixed in the air and can carry what is jointed to it.
    hook->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    return hook->AddComponent<engine::ConfigurableJoint>();
  };
  if (layout.holdingJoint) {
    level->m_playerJoint = makeHook("Hook", {0.0f, layout.spawnY + 0.5f, 0.0f});
  }
  if (layout.footJoints) {
    // The seats match the feet's offsets from the torso: with spawnY = 1, they are at x = -0.2 and
    // 0.2, y = 0.4.
    level->m_jointLegL = makeHook("SeatL", {-0.2f, layout.spawnY - 0.6f, 0.0f});
    level->m_jointLegR = makeHook("SeatR", {0.2f, layout.spawnY - 0.6f, 0.0f});
  }
  for (size_t i = 0; i < layout.zones.size(); ++i) {
    const LevelTestZone& zone = layout.zones[i];
    engine::GameObject* object = LevelTestChild(*templ, *root, "Zone" + std::to_string(i), zone.centre);
    auto* box = object->AddComponent<engine::BoxCollider>();
    box->SetSize({3.0f, 3.0f, 3.0f});
    // A trigger reports overlaps without pushing bodies, so a zone can surround the character
    // without moving it.
    box->SetIsTrigger(true);
    if (zone.finish) {
      object->AddComponent<game::TriggerLevelFinish>();
    } else {
      object->AddComponent<game::TriggerLevelFail>();
    }
  }
  // Keeps the template alive until TearDown, after the engine has gone.
  m_levels.push_back(templ);
  engine::GameObject* made = engine::Instantiate(*templ);
  // Returns the manager of the instantiated copy; `level` above belongs to the template and is not
  // the one that runs.
  return *made->GetComponent<game::LevelManager>();
}

// Returns void because ASSERT_TRUE needs that; a failed check ends this helper but not the test
// that called it.
void LevelTest::StartAndAim(game::LevelManager& level) {
  level.StartGameplay();
  ASSERT_TRUE(level.AimAtScreenPoint(ScreenCentre()));
}

void LevelTest::StartAndPush(game::LevelManager& level) {
  StartAndAim(level);
  ASSERT_TRUE(level.PushCharacter());
}

// Returns null when no level runs, the level has no player, or no part matches, so callers should
// check the result.
game::BodyPart* LevelTest::Part(const std::string& objectName) {
  const game::LevelManager* level = game::LevelManager::Instance();
  const game::Player* player = level != nullptr ? level->GetPlayer() : nullptr;
  if (player == nullptr) {
    return nullptr;
  }
  for (const engine::Ref<game::BodyPart>& ref : player->BodyParts()) {
    // The match is on the object's name and is case-sensitive: "Torso" is found, while its
    // material name "torso" is not.
    if (ref.Get() != nullptr && ref->GetName() == objectName) {
      return ref.Get();
    }
  }
  return nullptr;
}

}  // namespace pftest
