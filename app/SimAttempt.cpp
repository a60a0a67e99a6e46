#include "app/SimAttempt.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/EngineBuilder.h"
#include "app/SceneRoots.h"
#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/EnumTraits.h"
#include "engine/content/ProjectSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/text/NumberFormat.h"
#include "game/BodyPart.h"
#include "game/GameConstants.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/PlayerVehicleInput.h"
#include "game/TriggerLevelFinish.h"
#include "game/characters/Enemy.h"
#include "helper_kit/level/ScenePrefabManager.h"
#include "helper_kit/skins/SkinData.h"
#include "helper_kit/skins/SkinSystem.h"
#include "helper_kit/skins/SkinTable.h"

namespace pratfall {

namespace {

std::string SimLower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

/// The body part of `player` whose material name is `name` (any case), or null.
const game::BodyPart* SimFindBodyPart(const game::Player& player, const std::string& name) {
  const std::string wanted = SimLower(name);
  for (const auto& ref : player.BodyParts()) {
    const game::BodyPart* part = ref.Get();
    if (part != nullptr && SimLower(part->m_materialName) == wanted) {
      return part;
    }
  }
  return nullptr;
}

/// The material names of the character's body parts, in its order, comma-separated.
std::string SimBodyPartNames(const game::Player& player) {
  std::string names;
  for (const auto& ref : player.BodyParts()) {
    if (const game::BodyPart* part = ref.Get(); part != nullptr && !part->m_materialName.empty()) {
      names += (names.empty() ? "" : ", ") + SimLower(part->m_materialName);
    }
  }
  return names;
}

/// The centre of a body part's colliders (their bounds), where the player would put a finger.
bool SimBodyPartCentre(const game::BodyPart& part, engine::Vector3& centre) {
  std::vector<engine::Collider*> colliders;
  part.GetGameObject().GetComponentsInChildren(colliders);
  bool any = false;
  engine::Bounds bounds;
  for (const engine::Collider* collider : colliders) {
    if (collider->IsTrigger()) {
      continue;
    }
    if (!any) {
      bounds = collider->GetBounds();
      any = true;
    } else {
      bounds.Encapsulate(collider->GetBounds());
    }
  }
  if (any) {
    centre = bounds.center;
  }
  return any;
}

// Far beyond any finger: a steady drag of 100 pixels each 0.02 s step crosses a screen in a
// quarter of a second.
constexpr float kSimMaxSteer = 100.0f;

/// Metres before the torso's centre where a collider no longer counts as hiding it (the step or
/// floor it lies on).
constexpr float kSimSeenTolerance = 0.25f;

/// Whether the push-power swing reached `power` between two frames (`before` to `now`; a
/// reflection at 0 or 1 lands exactly on the end).
bool SimPowerReached(float before, float now, float power) {
  return (power >= std::min(before, now) && power <= std::max(before, now)) || now == power;
}

/// Whether a level that has just been decided left its result to the score (see
/// Sim::Report::scoreDecides): a level without finish zones always does; with finish zones only a
/// character at rest inside one.
bool SimScoreDecides(const game::LevelManager& level) {
  const auto& finishZones = level.GetLevelFinishTriggers();
  if (finishZones.empty()) {
    return true;
  }
  const game::Player* player = level.GetPlayer();
  if (player == nullptr || player->IsRagdollMoving()) {
    return false;
  }
  return std::any_of(finishZones.begin(), finishZones.end(), [](const auto& ref) {
    const game::TriggerLevelFinish* zone = ref.Get();
    return zone != nullptr && zone->IsPlayerInside();
  });
}

bool SimIsDecided(const game::LevelManager& level) {
  return level.State() == game::LevelState::Won || level.State() == game::LevelState::Lost;
}

/// The ragdoll root's position, or the level root's when there is no character.
engine::Vector3 SimRootPosition(const game::LevelManager& level) {
  const game::Player* player = level.GetPlayer();
  const engine::Transform* root = player != nullptr ? player->m_ragdollRoot.Get() : nullptr;
  return root != nullptr ? root->GetPosition() : level.GetTransform().GetPosition();
}

}  // namespace

SimAttempt::SimAttempt(const Sim::Options& options, Sim::Report& report, std::vector<std::string>& errors)
    : m_options(options), m_report(report), m_errors(errors) {}

SimAttempt::~SimAttempt() = default;

int SimAttempt::Play() {
  m_report = Sim::Report();
  if (!CheckOptions()) {
    return 2;
  }
  if (const int code = LoadContent(); code != 0) {
    return code;
  }
  if (const int code = StartEngine(); code != 0) {
    return code;
  }
  Flow flow = StartLevel();
  if (flow == Flow::Go) {
    flow = RunFrames();
  }
  if (flow == Flow::Exit) {
    return m_exitCode;
  }
  FillReport();
  m_engine->Shutdown();
  // Templates first used during the attempt (pickups, effects) are content the run relied on.
  if (ContentFailed()) {
    return 2;
  }
  return m_errors.empty() ? 0 : 1;
}

bool SimAttempt::CheckOptions() {
  const Sim::Options& options = m_options;
  if (!(options.power >= 0.0f && options.power <= 1.0f)) {
    m_errors.push_back("--power takes a push power from 0 to 1");
  }
  if (!(options.timeCap > 0.0f && options.timeCap <= 600.0f)) {
    m_errors.push_back("the time cap takes simulated seconds from 0 to 600");
  }
  if (options.aimScreenX.has_value() != options.aimScreenY.has_value()) {
    m_errors.push_back("--aim-screen takes X,Y in pixels");
  }
  if (options.steer.has_value() && !(std::fabs(*options.steer) <= kSimMaxSteer)) {
    m_errors.push_back("--steer takes pixels of drag per physics step from -100 to 100");
  }
  if (options.releaseAt.has_value() &&
      !(*options.releaseAt >= 0.0f && *options.releaseAt < options.timeCap)) {
    m_errors.push_back("--release-at takes seconds after the start from 0 to below the time cap");
  }
  if (options.viewWidth < 16 || options.viewHeight < 16 || options.viewWidth > 16384 ||
      options.viewHeight > 16384) {
    m_errors.push_back("--window takes WxH, each from 16 to 16384 pixels");
  }
  return m_errors.empty();
}

int SimAttempt::LoadContent() {
  // Start-up reads only what one attempt needs: the game scene (with its own data), then the
  // level it plays and the skins it wears. Every other template it names stays unread.
  m_assets = m_options.assets;
  if (!m_assets) {
    m_assets = std::make_shared<engine::AssetDatabase>(m_options.contentDir);
    m_assets->SetDeferredTemplates(true);
  }
  // Problems found while this attempt reads content (a database handed in may hold older ones;
  // one made here may already know that its folder is missing).
  m_reportedErrors = m_options.assets ? m_assets->Errors().size() : 0;
  if (const int code = LoadGameScene(); code != 0) {
    return code;
  }
  if (const int code = CheckLevelAndSkin(); code != 0) {
    return code;
  }
  ChooseSkins();
  return BuildTemplates();
}

bool SimAttempt::ContentFailed() {
  const std::vector<std::string>& found = m_assets->Errors();
  m_errors.insert(m_errors.end(), found.begin() + static_cast<std::ptrdiff_t>(m_reportedErrors), found.end());
  const bool failed = found.size() > m_reportedErrors;
  m_reportedErrors = found.size();
  return failed;
}

int SimAttempt::LoadGameScene() {
  const std::vector<std::string>& scenes = m_assets->Project().Scenes();
  m_scene = scenes.size() > 1 ? m_assets->Load<engine::Template>(scenes[1]) : nullptr;
  if (ContentFailed()) {
    return 2;
  }
  m_sourceLevels = m_scene ? FindSceneRootComponent<helperkit::ScenePrefabManager>(*m_scene) : nullptr;
  m_sourceGame =
      m_sourceLevels != nullptr ? m_sourceLevels->GetGameObject().GetComponent<game::GameManager>() : nullptr;
  if (m_sourceLevels == nullptr || m_sourceGame == nullptr) {
    m_errors.push_back("the game scene has no object with the GameManager and the ScenePrefabManager");
    return 2;
  }
  return 0;
}

int SimAttempt::CheckLevelAndSkin() {
  const int levelCount = m_sourceLevels->SceneCount();
  if (m_options.level < 0 || m_options.level >= levelCount) {
    m_errors.push_back("--level takes a level index from 0 to " + std::to_string(levelCount - 1));
    return 2;
  }
  m_sourceSkins = m_scene ? FindSceneRootComponent<helperkit::SkinSystem>(*m_scene) : nullptr;
  m_skinTable = m_sourceSkins != nullptr ? m_sourceSkins->GetSkinTable().get() : nullptr;
  if (!m_options.skin.has_value()) {
    return 0;
  }
  const int skin = *m_options.skin;
  const int skinCount = m_sourceSkins != nullptr ? m_sourceSkins->GetSkinCount() : 0;
  if (skinCount == 0 && skin != 0) {
    m_errors.push_back("--skin: the content has no skin catalogue; only the default skin (0) can be worn");
    return 2;
  }
  if (skinCount > 0 &&
      (skin < 0 || skin >= skinCount ||
       m_sourceSkins->GetSkinData(skin).m_category != game::GameConstants::skinCategoryCharacter)) {
    m_errors.push_back("--skin takes the index of a character skin of the catalogue");
    return 2;
  }
  return 0;
}

void SimAttempt::ChooseSkins() {
  // The default skins are the first of each category (a fresh record's 0 names a character skin
  // for the arrow too).
  if (m_skinTable == nullptr) {
    return;
  }
  for (int category : {game::GameConstants::skinCategoryCharacter, game::GameConstants::skinCategoryArrow}) {
    int index = m_skinTable->GetFirstSkinByCategory(category);
    if (category == game::GameConstants::skinCategoryCharacter && m_options.skin.has_value()) {
      index = *m_options.skin;
    }
    m_wornSkins.push_back(index);
  }
}

int SimAttempt::BuildTemplates() {
  // Built now, so a level or skin that fails to build is refused before anything runs.
  if (const std::shared_ptr<engine::Template>& levelTemplate =
          m_sourceLevels->ScenePrefabs()[static_cast<size_t>(m_options.level)]) {
    levelTemplate->Root();
  }
  for (int index : m_wornSkins) {
    m_skinTable->CheckSkinTemplate(index, *m_assets);
  }
  return ContentFailed() ? 2 : 0;
}

int SimAttempt::StartEngine() {
  if (!m_options.screenshot.empty() && !m_picture.Open(m_errors)) {
    return 1;
  }
  engine::EngineConfig config;
  config.headless = true;
  config.seed = m_options.seed;
  config.screenWidth = m_options.viewWidth;
  config.screenHeight = m_options.viewHeight;
  config.utcStartTicks = 0;  // a fixed wall clock: the daily rewards and timers never differ
  config.contentDir = m_options.contentDir;
  // No data folder: the run neither reads nor writes the player's save or preferences.
  config.dataDir.clear();
  m_frameSeconds = config.frameSeconds;
  m_engine = EngineBuilder(config)
                 .WithAssets(m_assets)
                 .WithPhysics()
                 .WithNavigation()
                 .WithRenderer(std::move(m_picture.backend))
                 .Build();
  m_renderer = m_engine->GetSystem<engine::RenderSystem>();
  SetUpGame();
  CountImpacts();
  return 0;
}

void SimAttempt::SetUpGame() {
  // The scene's sun, which each level tints.
  if (const engine::Light* sun = FindSceneRootComponent<engine::Light>(*m_scene)) {
    engine::Instantiate(sun->GetGameObject());
  }

  // The game's controller and level loader, as the game scene authors them (without the screens,
  // which only show the attempt), on one object that wakes once everything is in place.
  engine::GameObject* game = engine::GameObject::Create("Game");
  game->SetActive(false);
  auto* levels = game->AddComponent<helperkit::ScenePrefabManager>();
  levels->SetScenePrefabsArray(m_sourceLevels->ScenePrefabs());
  if (m_sourceSkins != nullptr) {
    // The catalogue and its rules, without the shop's preview stage.
    auto* skins = game->AddComponent<helperkit::SkinSystem>();
    skins->SetSkinTable(m_sourceSkins->GetSkinTable());
    skins->SetUnlockRandomCostsPerCategory(m_sourceSkins->GetUnlockRandomCostsPerCategory());
  }
  m_manager = game->AddComponent<game::GameManager>();
  m_manager->m_data = m_sourceGame->m_data;
  game->SetActive(true);
  // The fresh record starts at the asked level (the controller loads the saved one at start) and
  // wears the asked skin.
  m_manager->SaveManager().Data().m_levelIndex = m_options.level;
  if (helperkit::SkinSystem* skins = helperkit::SkinSystem::Instance();
      skins != nullptr && skins->GetSkinTable()) {
    for (int index : m_wornSkins) {
      if (index >= 0) {
        skins->UnlockSkin(index, "sim");
        skins->EquipSkin(index);
      }
    }
  }
}

void SimAttempt::CountImpacts() {
  game::BodyPart::OnImpactScored().Add(
      m_manager, [this](const game::BodyPart&, game::BodyPart::ImpactClass kind, float) {
        switch (kind) {
          case game::BodyPart::ImpactClass::Low:
            ++m_low;
            break;
          case game::BodyPart::ImpactClass::Medium:
            ++m_medium;
            break;
          case game::BodyPart::ImpactClass::Break:
            ++m_breaks;
            break;
        }
      });
  game::BodyPart::OnBodyPartBroken().Add(m_manager, [this](const game::Event_BodyPartBroken& e) {
    if (std::find(m_broken.begin(), m_broken.end(), e.name) == m_broken.end()) {
      m_broken.push_back(e.name);
    }
  });
}

SimAttempt::Flow SimAttempt::Exit(int code) {
  m_engine->Shutdown();
  m_exitCode = code;
  return Flow::Exit;
}

SimAttempt::Flow SimAttempt::StartLevel() {
  // The first frame starts the controller, which loads the level; the level starts in the next.
  m_engine->RunFrame();
  m_engine->RunFrame();
  m_level = game::LevelManager::Instance();
  if (m_level == nullptr) {
    m_errors.push_back("level " + std::to_string(m_options.level) + " did not load");
    return Exit(1);
  }
  m_report.level = m_options.level;
  m_report.name = m_level->GetGameObject().GetName();
  m_report.inputType = engine::EnumName(m_level->m_inputType);
  const game::LevelInputType inputType = m_level->m_inputType;
  const std::string refused =
      "level " + std::to_string(m_options.level) + " (" + m_report.name + ") is played " + m_report.inputType;
  if (m_options.steer.has_value() && inputType != game::LevelInputType::DriveVehicle) {
    m_errors.push_back("--steer steers the vehicle of a DriveVehicle level; " + refused);
  }
  if (m_options.releaseAt.has_value() && inputType != game::LevelInputType::ClickToEject) {
    m_errors.push_back("--release-at times the release of a ClickToEject level; " + refused);
  }
  if (!m_errors.empty()) {
    // Refused before anything ran: there is no attempt to report.
    m_report = Sim::Report();
    return Exit(2);
  }

  m_maxFrames = static_cast<int64_t>(std::ceil(m_options.timeCap / m_frameSeconds));
  m_frames = 2;
  m_aimed = inputType != game::LevelInputType::Default;
  const engine::Transform* spawnPoint = m_level->GetPlayerSpawnPoint();
  m_start = spawnPoint != nullptr ? spawnPoint->GetPosition() : m_level->GetTransform().GetPosition();
  m_level->StartGameplay();
  m_startFrame = m_frames;
  // The release waits for its moment in whole frames of gameplay (at once by default).
  m_releaseFrames = m_options.releaseAt.has_value()
                        ? static_cast<int64_t>(std::lround(*m_options.releaseAt / m_frameSeconds))
                        : 0;
  if (inputType == game::LevelInputType::DriveVehicle && m_options.steer.has_value()) {
    // The drag goes in where the player's finger and keys do: the vehicle's own input.
    auto* steering = m_level->GetComponentInChildren<game::PlayerVehicleInput>();
    if (steering == nullptr) {
      m_errors.push_back(m_report.name + ": the level has no vehicle the player steers");
      return Exit(1);
    }
    steering->SetHeldDrag(*m_options.steer);
  }
  m_powerBefore = m_level->GetPushForcePercent();
  return Flow::Go;
}

SimAttempt::Flow SimAttempt::RunFrames() {
  for (; m_frames < m_maxFrames; ++m_frames) {
    m_level = game::LevelManager::Instance();
    if (m_level == nullptr) {
      break;
    }
    if (!m_aimed) {
      if (const Flow flow = AimOnce(); flow != Flow::Go) {
        return flow;
      }
    }
    if (PushWhenReady() == Flow::Stop) {
      break;
    }
    if (m_renderer != nullptr && m_frames == m_shotFrame &&
        !OffscreenPicture::WriteFrame(*m_renderer, m_options.screenshot, m_errors)) {
      break;
    }
    const bool over = SimIsDecided(*m_level);
    if (over && !m_decided) {
      // Read in the frame of the decision, before anything moves on.
      m_decided = true;
      m_report.scoreDecides = SimScoreDecides(*m_level);
    }
    if (over && !m_options.runToTimeCap) {
      break;
    }
    if (m_pushFrame >= 0 && m_frames == m_pushFrame + 1 && m_options.afterPush) {
      m_options.afterPush();
    }
    m_engine->RunFrame();
    WatchFrame();
  }
  return Flow::Stop;
}

SimAttempt::Flow SimAttempt::AimOnce() {
  engine::Camera* camera = m_level->GetCamera();
  game::Player* player = m_level->GetPlayer();
  if (camera == nullptr || player == nullptr) {
    m_errors.push_back(m_report.name + ": the level has no camera or no character to aim at");
    return Flow::Stop;
  }
  engine::Vector3 point;
  if (m_options.aimScreenX.has_value()) {
    point = engine::Vector3(*m_options.aimScreenX, *m_options.aimScreenY, 0.0f);
  } else {
    const game::BodyPart* part = SimFindBodyPart(*player, m_options.aimPart);
    engine::Vector3 centre;
    if (part == nullptr || !SimBodyPartCentre(*part, centre)) {
      m_errors.push_back("--aim: the character has no body part \"" + m_options.aimPart +
                         "\"; its parts are: " + SimBodyPartNames(*player));
      return Exit(2);
    }
    point = camera->WorldToScreenPoint(centre);
  }
  m_aimed = true;
  if (m_level->AimAtScreenPoint(point)) {
    return Flow::Go;
  }
  // A finger beside the ragdoll places no arrow and the push buttons never show: the attempt
  // could only wait for the time cap, so the point is refused instead.
  if (!m_options.aimScreenX.has_value()) {
    m_errors.push_back(m_report.name + ": the aim through the " + m_options.aimPart +
                       " misses the character as the level camera sees it");
    return Exit(1);
  }
  m_errors.push_back("--aim-screen " + engine::NumberFormat::FormatFixed(point.x, 0) + "," +
                     engine::NumberFormat::FormatFixed(point.y, 0) +
                     " misses the character: no arrow is placed and nothing is pushed");
  return Exit(2);
}

SimAttempt::Flow SimAttempt::PushWhenReady() {
  if (m_pushFrame >= 0 || !m_level->IsAbleToPushCharacter()) {
    return Flow::Go;
  }
  const game::LevelInputType inputType = m_level->m_inputType;
  const float powerNow = m_level->GetPushForcePercent();
  const bool ready = inputType == game::LevelInputType::Default
                         ? SimPowerReached(m_powerBefore, powerNow, m_options.power)
                         : m_frames - m_startFrame >= m_releaseFrames;
  m_powerBefore = powerNow;
  if (!ready) {
    return Flow::Go;
  }
  if (m_renderer != nullptr && m_options.screenshotAfter < 0.0f &&
      !OffscreenPicture::WriteFrame(*m_renderer, m_options.screenshot, m_errors)) {
    return Flow::Stop;
  }
  if (inputType != game::LevelInputType::DriveVehicle) {
    m_level->PushCharacter();
  }
  m_pushFrame = m_frames;
  if (m_options.screenshotAfter >= 0.0f) {
    m_shotFrame = m_frames + static_cast<int64_t>(std::lround(m_options.screenshotAfter / m_frameSeconds));
  }
  return Flow::Go;
}

void SimAttempt::WatchFrame() {
  m_level = game::LevelManager::Instance();
  if (m_level == nullptr) {
    return;
  }
  if (m_options.onFrame) {
    m_options.onFrame(*m_level);
  }
  // The HUD's air-time counter climbs while the character flies and drops to 0 on landing.
  const double shown = m_level->GetAirTimeTextAnimator().GetTargetValue();
  if (shown > m_airTimeLast) {
    m_airTime += static_cast<int>(std::lround(shown - m_airTimeLast));
  }
  m_airTimeLast = shown;
  if (m_pushFrame >= 0 && !m_decided) {
    CountView();
  }
}

void SimAttempt::CountView() {
  // Counts how the level camera shows the torso during the fall, until the torso drops below
  // the kill height.
  const game::Player* player = m_level->GetPlayer();
  const engine::Camera* camera = m_level->GetCamera();
  const game::BodyPart* torso = player != nullptr ? SimFindBodyPart(*player, "torso") : nullptr;
  engine::Vector3 centre;
  if (m_belowKill || camera == nullptr || torso == nullptr || !SimBodyPartCentre(*torso, centre)) {
    return;
  }
  m_belowKill = centre.y < game::LevelManager::Data().m_killY;
  if (m_belowKill) {
    return;
  }
  ++m_viewFrames;
  const engine::Vector3 v = camera->WorldToViewportPoint(centre);
  if (!Sim::InCentralView(v.x, v.y, v.z, camera->GetNearClipPlane())) {
    return;
  }
  ++m_viewShown;
  const engine::Vector3 eye = camera->GetTransform().GetPosition();
  const engine::Vector3 toTorso = centre - eye;
  const float reach = toTorso.Magnitude() - kSimSeenTolerance;
  const bool hidden =
      reach > 0.0f && engine::Physics::Raycast(eye, toTorso, reach, engine::LayerMask::GetMask({"Default"}),
                                               engine::QueryTriggerInteraction::Ignore);
  m_viewSeen += hidden ? 0 : 1;
}

void SimAttempt::FillReport() {
  Sim::Report& report = m_report;
  if (const game::LevelManager* level = m_level) {
    if (!m_decided && SimIsDecided(*level)) {
      report.scoreDecides = SimScoreDecides(*level);
    }
    report.pushed = level->GetPlayerInputState() == game::PlayerInputState::ControlCharacterFall;
    report.result = level->State() == game::LevelState::Won    ? "won"
                    : level->State() == game::LevelState::Lost ? "lost"
                                                               : "undecided";
    report.score = level->GetScore();
    // Stars are earned by a win; the HUD's count during a lost attempt earns nothing.
    report.stars = level->State() == game::LevelState::Won ? level->GetCurrentStars() : 0;
    report.coins = level->GetCollectedCoins();
    std::vector<game::Enemy*> enemies;
    level->GetGameObject().GetComponentsInChildren(enemies, true);
    report.enemies = static_cast<int>(enemies.size());
    report.enemiesKilled = static_cast<int>(
        std::count_if(enemies.begin(), enemies.end(), [](const game::Enemy* e) { return !e->IsAlive(); }));
    const engine::Vector3 end = SimRootPosition(*level);
    report.travel = std::hypot(end.x - m_start.x, end.z - m_start.z);
  }
  report.airTimeScore = m_airTime;
  report.impactsLow = m_low;
  report.impactsMedium = m_medium;
  report.impactsBreak = m_breaks;
  report.brokenParts = m_broken;
  report.viewFrames = m_viewFrames;
  if (m_viewFrames > 0) {
    report.torsoInView = static_cast<double>(m_viewShown) / static_cast<double>(m_viewFrames);
    report.torsoSeen = static_cast<double>(m_viewSeen) / static_cast<double>(m_viewFrames);
  }
  report.frames = m_frames;
  report.seconds = static_cast<double>(m_frames) * m_frameSeconds;
}

}  // namespace pratfall
