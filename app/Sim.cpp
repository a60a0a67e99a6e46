#include "app/Sim.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <optional>
#include <type_traits>

#include "app/OffscreenPicture.h"
#include "app/SceneRoots.h"
#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/EnumTraits.h"
#include "engine/content/JsonParser.h"
#include "engine/content/JsonValue.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletPhysics.h"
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
#include "game/GroundChecker.h"
#include "game/LevelManager.h"
#include "game/Player.h"
#include "game/PlayerVehicleInput.h"
#include "game/TriggerLevelFinish.h"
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

/// Counts, frame by frame, how the level camera shows the torso during the fall (the report's
/// `torsoInView` and `torsoSeen`), until the torso drops below the kill height.
struct SimViewCount {
  /// Metres before the torso's centre where a collider no longer counts as hiding it (the step
  /// or floor it lies on).
  static constexpr float kSeenTolerance = 0.25f;

  int64_t frames = 0;
  int64_t shown = 0;
  int64_t seen = 0;
  bool belowKill = false;

  /// Counts the frame just run.
  void Add(const game::LevelManager& level) {
    const game::Player* player = level.GetPlayer();
    const engine::Camera* camera = level.GetCamera();
    const game::BodyPart* torso = player != nullptr ? SimFindBodyPart(*player, "torso") : nullptr;
    engine::Vector3 centre;
    if (belowKill || camera == nullptr || torso == nullptr || !SimBodyPartCentre(*torso, centre)) {
      return;
    }
    belowKill = centre.y < game::LevelManager::Data().m_killY;
    if (belowKill) {
      return;
    }
    ++frames;
    const engine::Vector3 v = camera->WorldToViewportPoint(centre);
    if (!Sim::InCentralView(v.x, v.y, v.z, camera->GetNearClipPlane())) {
      return;
    }
    ++shown;
    const engine::Vector3 eye = camera->GetTransform().GetPosition();
    const engine::Vector3 toTorso = centre - eye;
    const float reach = toTorso.Magnitude() - kSeenTolerance;
    const bool hidden =
        reach > 0.0f && engine::Physics::Raycast(eye, toTorso, reach, engine::LayerMask::GetMask({"Default"}),
                                                 engine::QueryTriggerInteraction::Ignore);
    seen += hidden ? 0 : 1;
  }
};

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

/// The ragdoll root's position, or the level root's when there is no character.
engine::Vector3 SimRootPosition(const game::LevelManager& level) {
  const game::Player* player = level.GetPlayer();
  const engine::Transform* root = player != nullptr ? player->m_ragdollRoot.Get() : nullptr;
  return root != nullptr ? root->GetPosition() : level.GetTransform().GetPosition();
}

}  // namespace

bool Sim::InCentralView(float x, float y, float z, float nearClip) {
  constexpr float kMargin = 0.05f;
  return z > nearClip && x >= kMargin && x <= 1.0f - kMargin && y >= kMargin && y <= 1.0f - kMargin;
}

bool Sim::ParseScreenPoint(const std::string& text, float& x, float& y) {
  size_t comma = text.find(',');
  if (comma == std::string::npos) {
    return false;
  }
  try {
    size_t used = 0;
    float px = std::stof(text.substr(0, comma), &used);
    if (used != comma) {
      return false;
    }
    std::string rest = text.substr(comma + 1);
    float py = std::stof(rest, &used);
    if (used != rest.size() || !std::isfinite(px) || !std::isfinite(py)) {
      return false;
    }
    x = px;
    y = py;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

int Sim::Simulate(const Options& options, Report& report, std::vector<std::string>& errors) {
  report = Report();
  if (!(options.power >= 0.0f && options.power <= 1.0f)) {
    errors.push_back("--power takes a push power from 0 to 1");
  }
  if (!(options.timeCap > 0.0f && options.timeCap <= 600.0f)) {
    errors.push_back("the time cap takes simulated seconds from 0 to 600");
  }
  if (options.aimScreenX.has_value() != options.aimScreenY.has_value()) {
    errors.push_back("--aim-screen takes X,Y in pixels");
  }
  if (options.steer.has_value() && !(std::fabs(*options.steer) <= kSimMaxSteer)) {
    errors.push_back("--steer takes pixels of drag per physics step from -100 to 100");
  }
  if (options.releaseAt.has_value() &&
      !(*options.releaseAt >= 0.0f && *options.releaseAt < options.timeCap)) {
    errors.push_back("--release-at takes seconds after the start from 0 to below the time cap");
  }
  if (options.viewWidth < 16 || options.viewHeight < 16 || options.viewWidth > 16384 ||
      options.viewHeight > 16384) {
    errors.push_back("--window takes WxH, each from 16 to 16384 pixels");
  }
  if (!errors.empty()) {
    return 2;
  }

  // Start-up reads only what one attempt needs: the game scene (with its own data), then the
  // level it plays and the skins it wears. Every other template it names stays unread.
  std::shared_ptr<engine::AssetDatabase> assets = options.assets;
  if (!assets) {
    assets = std::make_shared<engine::AssetDatabase>(options.contentDir);
    assets->SetDeferredTemplates(true);
  }
  // Problems found while this attempt reads content (a database handed in may hold older ones;
  // one made here may already know that its folder is missing).
  size_t reportedErrors = options.assets ? assets->Errors().size() : 0;
  const auto contentFailed = [&] {
    const std::vector<std::string>& found = assets->Errors();
    errors.insert(errors.end(), found.begin() + static_cast<std::ptrdiff_t>(reportedErrors), found.end());
    const bool failed = found.size() > reportedErrors;
    reportedErrors = found.size();
    return failed;
  };
  const std::vector<std::string>& scenes = assets->Project().Scenes();
  std::shared_ptr<engine::Template> scene =
      scenes.size() > 1 ? assets->Load<engine::Template>(scenes[1]) : nullptr;
  if (contentFailed()) {
    return 2;
  }
  const auto* sourceLevels = scene ? FindSceneRootComponent<helperkit::ScenePrefabManager>(*scene) : nullptr;
  const auto* sourceGame =
      sourceLevels != nullptr ? sourceLevels->GetGameObject().GetComponent<game::GameManager>() : nullptr;
  if (sourceLevels == nullptr || sourceGame == nullptr) {
    errors.push_back("the game scene has no object with the GameManager and the ScenePrefabManager");
    return 2;
  }
  const int levelCount = sourceLevels->SceneCount();
  if (options.level < 0 || options.level >= levelCount) {
    errors.push_back("--level takes a level index from 0 to " + std::to_string(levelCount - 1));
    return 2;
  }
  const helperkit::SkinSystem* sourceSkins =
      scene ? FindSceneRootComponent<helperkit::SkinSystem>(*scene) : nullptr;
  const helperkit::SkinTable* skinTable =
      sourceSkins != nullptr ? sourceSkins->GetSkinTable().get() : nullptr;
  if (options.skin.has_value()) {
    const int skinCount = sourceSkins != nullptr ? sourceSkins->GetSkinCount() : 0;
    if (skinCount == 0 && *options.skin != 0) {
      errors.push_back("--skin: the content has no skin catalogue; only the default skin (0) can be worn");
      return 2;
    }
    if (skinCount > 0 &&
        (*options.skin < 0 || *options.skin >= skinCount ||
         sourceSkins->GetSkinData(*options.skin).m_category != game::GameConstants::skinCategoryCharacter)) {
      errors.push_back("--skin takes the index of a character skin of the catalogue");
      return 2;
    }
  }
  // The default skins are the first of each category (a fresh record's 0 names a character skin
  // for the arrow too).
  std::vector<int> wornSkins;
  if (skinTable != nullptr) {
    for (int category :
         {game::GameConstants::skinCategoryCharacter, game::GameConstants::skinCategoryArrow}) {
      int index = skinTable->GetFirstSkinByCategory(category);
      if (category == game::GameConstants::skinCategoryCharacter && options.skin.has_value()) {
        index = *options.skin;
      }
      wornSkins.push_back(index);
    }
  }
  // Built now, so a level or skin that fails to build is refused before anything runs.
  if (const std::shared_ptr<engine::Template>& levelTemplate =
          sourceLevels->ScenePrefabs()[static_cast<size_t>(options.level)]) {
    levelTemplate->Root();
  }
  for (int index : wornSkins) {
    skinTable->CheckSkinTemplate(index, *assets);
  }
  if (contentFailed()) {
    return 2;
  }

  OffscreenPicture picture;
  if (!options.screenshot.empty() && !picture.Open(errors)) {
    return 1;
  }
  std::unique_ptr<engine::gl::GlRenderBackend> backend = std::move(picture.backend);

  engine::EngineConfig config;
  config.headless = true;
  config.seed = options.seed;
  config.screenWidth = options.viewWidth;
  config.screenHeight = options.viewHeight;
  config.utcStartTicks = 0;  // a fixed wall clock: the daily rewards and timers never differ
  config.contentDir = options.contentDir;
  // No data folder: the run neither reads nor writes the player's save or preferences.
  config.dataDir.clear();
  engine::Engine engine(config);
  engine.SetAssets(assets);
  engine.AddSystem(std::make_unique<engine::PhysicsWorld>(engine::BulletPhysics::CreateBackend()));
  engine::RenderSystem* renderer = nullptr;
  if (backend) {
    renderer = &engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
  }

  // The scene's sun, which each level tints.
  if (const engine::Light* sun = FindSceneRootComponent<engine::Light>(*scene)) {
    engine::Instantiate(sun->GetGameObject());
  }

  // The game's controller and level loader, as the game scene authors them (without the screens,
  // which only show the attempt), on one object that wakes once everything is in place.
  engine::GameObject* game = engine::GameObject::Create("Game");
  game->SetActive(false);
  auto* levels = game->AddComponent<helperkit::ScenePrefabManager>();
  levels->SetScenePrefabsArray(sourceLevels->ScenePrefabs());
  if (sourceSkins != nullptr) {
    // The catalogue and its rules, without the shop's preview stage.
    auto* skins = game->AddComponent<helperkit::SkinSystem>();
    skins->SetSkinTable(sourceSkins->GetSkinTable());
    skins->SetUnlockRandomCostsPerCategory(sourceSkins->GetUnlockRandomCostsPerCategory());
  }
  auto* manager = game->AddComponent<game::GameManager>();
  manager->m_data = sourceGame->m_data;
  game->SetActive(true);
  // The fresh record starts at the asked level (the controller loads the saved one at start) and
  // wears the asked skin.
  manager->SaveManager().Data().m_levelIndex = options.level;
  if (helperkit::SkinSystem* skins = helperkit::SkinSystem::Instance();
      skins != nullptr && skins->GetSkinTable()) {
    for (int index : wornSkins) {
      if (index >= 0) {
        skins->UnlockSkin(index, "sim");
        skins->EquipSkin(index);
      }
    }
  }

  int low = 0;
  int medium = 0;
  int breaks = 0;
  game::BodyPart::OnImpactScored().Add(manager,
                                       [&](const game::BodyPart&, game::BodyPart::ImpactClass kind, float) {
                                         switch (kind) {
                                           case game::BodyPart::ImpactClass::Low:
                                             ++low;
                                             break;
                                           case game::BodyPart::ImpactClass::Medium:
                                             ++medium;
                                             break;
                                           case game::BodyPart::ImpactClass::Break:
                                             ++breaks;
                                             break;
                                         }
                                       });
  std::vector<std::string> broken;
  game::BodyPart::OnBodyPartBroken().Add(manager, [&](const game::Event_BodyPartBroken& e) {
    if (std::find(broken.begin(), broken.end(), e.name) == broken.end()) {
      broken.push_back(e.name);
    }
  });

  // The first frame starts the controller, which loads the level; the level starts in the next.
  engine.RunFrame();
  engine.RunFrame();
  game::LevelManager* level = game::LevelManager::Instance();
  if (level == nullptr) {
    errors.push_back("level " + std::to_string(options.level) + " did not load");
    engine.Shutdown();
    return 1;
  }
  report.level = options.level;
  report.name = level->GetGameObject().GetName();
  report.inputType = engine::EnumName(level->m_inputType);
  const game::LevelInputType inputType = level->m_inputType;
  const std::string refused =
      "level " + std::to_string(options.level) + " (" + report.name + ") is played " + report.inputType;
  if (options.steer.has_value() && inputType != game::LevelInputType::DriveVehicle) {
    errors.push_back("--steer steers the vehicle of a DriveVehicle level; " + refused);
  }
  if (options.releaseAt.has_value() && inputType != game::LevelInputType::ClickToEject) {
    errors.push_back("--release-at times the release of a ClickToEject level; " + refused);
  }
  if (!errors.empty()) {
    // Refused before anything ran: there is no attempt to report.
    report = Report();
    engine.Shutdown();
    return 2;
  }

  const double frameSeconds = config.frameSeconds;
  const int64_t maxFrames = static_cast<int64_t>(std::ceil(options.timeCap / frameSeconds));
  int64_t frames = 2;
  bool aimed = inputType != game::LevelInputType::Default;
  int64_t pushFrame = -1;
  int64_t shotFrame = -1;
  double airTimeLast = 0.0;
  int airTime = 0;
  bool decided = false;
  const engine::Transform* spawnPoint = level->GetPlayerSpawnPoint();
  const engine::Vector3 start =
      spawnPoint != nullptr ? spawnPoint->GetPosition() : level->GetTransform().GetPosition();
  SimViewCount view;
  level->StartGameplay();
  const int64_t startFrame = frames;
  // The release waits for its moment in whole frames of gameplay (at once by default).
  const int64_t releaseFrames = options.releaseAt.has_value()
                                    ? static_cast<int64_t>(std::lround(*options.releaseAt / frameSeconds))
                                    : 0;
  if (inputType == game::LevelInputType::DriveVehicle && options.steer.has_value()) {
    // The drag goes in where the player's finger and keys do: the vehicle's own input.
    auto* steering = level->GetComponentInChildren<game::PlayerVehicleInput>();
    if (steering == nullptr) {
      errors.push_back(report.name + ": the level has no vehicle the player steers");
      engine.Shutdown();
      return 1;
    }
    steering->SetHeldDrag(*options.steer);
  }
  float powerBefore = level->GetPushForcePercent();
  for (; frames < maxFrames; ++frames) {
    level = game::LevelManager::Instance();
    if (level == nullptr) {
      break;
    }
    if (!aimed) {
      engine::Camera* camera = level->GetCamera();
      game::Player* player = level->GetPlayer();
      if (camera == nullptr || player == nullptr) {
        errors.push_back(report.name + ": the level has no camera or no character to aim at");
        break;
      }
      engine::Vector3 point;
      if (options.aimScreenX.has_value()) {
        point = engine::Vector3(*options.aimScreenX, *options.aimScreenY, 0.0f);
      } else {
        const game::BodyPart* part = SimFindBodyPart(*player, options.aimPart);
        engine::Vector3 centre;
        if (part == nullptr || !SimBodyPartCentre(*part, centre)) {
          errors.push_back("--aim: the character has no body part \"" + options.aimPart +
                           "\"; its parts are: " + SimBodyPartNames(*player));
          engine.Shutdown();
          return 2;
        }
        point = camera->WorldToScreenPoint(centre);
      }
      aimed = true;
      if (!level->AimAtScreenPoint(point)) {
        // A finger beside the ragdoll places no arrow and the push buttons never show: the attempt
        // could only wait for the time cap, so the point is refused instead.
        if (!options.aimScreenX.has_value()) {
          errors.push_back(report.name + ": the aim through the " + options.aimPart +
                           " misses the character as the level camera sees it");
          engine.Shutdown();
          return 1;
        }
        errors.push_back("--aim-screen " + engine::NumberFormat::FormatFixed(point.x, 0) + "," +
                         engine::NumberFormat::FormatFixed(point.y, 0) +
                         " misses the character: no arrow is placed and nothing is pushed");
        engine.Shutdown();
        return 2;
      }
    }
    if (pushFrame < 0 && level->IsAbleToPushCharacter()) {
      const float powerNow = level->GetPushForcePercent();
      const bool ready = inputType == game::LevelInputType::Default
                             ? SimPowerReached(powerBefore, powerNow, options.power)
                             : frames - startFrame >= releaseFrames;
      powerBefore = powerNow;
      if (ready) {
        if (renderer != nullptr && options.screenshotAfter < 0.0f) {
          if (!OffscreenPicture::WriteFrame(*renderer, options.screenshot, errors)) {
            break;
          }
        }
        if (inputType != game::LevelInputType::DriveVehicle) {
          level->PushCharacter();
        }
        pushFrame = frames;
        if (options.screenshotAfter >= 0.0f) {
          shotFrame = frames + static_cast<int64_t>(std::lround(options.screenshotAfter / frameSeconds));
        }
      }
    }
    if (renderer != nullptr && frames == shotFrame &&
        !OffscreenPicture::WriteFrame(*renderer, options.screenshot, errors)) {
      break;
    }
    const bool over = level->State() == game::LevelState::Won || level->State() == game::LevelState::Lost;
    if (over && !decided) {
      // Read in the frame of the decision, before anything moves on.
      decided = true;
      report.scoreDecides = SimScoreDecides(*level);
    }
    if (over && !options.runToTimeCap) {
      break;
    }
    if (pushFrame >= 0 && frames == pushFrame + 1 && options.afterPush) {
      options.afterPush();
    }
    engine.RunFrame();
    level = game::LevelManager::Instance();
    if (level != nullptr && options.onFrame) {
      options.onFrame(*level);
    }
    if (level != nullptr) {
      // The HUD's air-time counter climbs while the character flies and drops to 0 on landing.
      const double shown = level->GetAirTimeTextAnimator().GetTargetValue();
      if (shown > airTimeLast) {
        airTime += static_cast<int>(std::lround(shown - airTimeLast));
      }
      airTimeLast = shown;
      if (pushFrame >= 0 && !decided) {
        view.Add(*level);
      }
    }
  }
  if (level != nullptr && !decided &&
      (level->State() == game::LevelState::Won || level->State() == game::LevelState::Lost)) {
    report.scoreDecides = SimScoreDecides(*level);
  }
  if (level != nullptr) {
    report.pushed = level->GetPlayerInputState() == game::PlayerInputState::ControlCharacterFall;
    report.result = level->State() == game::LevelState::Won    ? "won"
                    : level->State() == game::LevelState::Lost ? "lost"
                                                               : "undecided";
    report.score = level->GetScore();
    // Stars are earned by a win; the HUD's count during a lost attempt earns nothing.
    report.stars = level->State() == game::LevelState::Won ? level->GetCurrentStars() : 0;
    report.coins = level->GetCollectedCoins();
    const engine::Vector3 end = SimRootPosition(*level);
    report.travel = std::hypot(end.x - start.x, end.z - start.z);
  }
  report.airTimeScore = airTime;
  report.impactsLow = low;
  report.impactsMedium = medium;
  report.impactsBreak = breaks;
  report.brokenParts = broken;
  report.viewFrames = view.frames;
  if (view.frames > 0) {
    report.torsoInView = static_cast<double>(view.shown) / static_cast<double>(view.frames);
    report.torsoSeen = static_cast<double>(view.seen) / static_cast<double>(view.frames);
  }
  report.frames = frames;
  report.seconds = static_cast<double>(frames) * frameSeconds;
  engine.Shutdown();
  // Templates first used during the attempt (pickups, effects) are content the run relied on.
  if (contentFailed()) {
    return 2;
  }
  return errors.empty() ? 0 : 1;
}

std::string Sim::ToJson(const Report& report) {
  engine::JsonValue line = engine::JsonValue::MakeObject();
  line.Set("level", report.level);
  line.Set("name", report.name);
  line.Set("input_type", report.inputType);
  line.Set("result", report.result);
  line.Set("score", report.score);
  line.Set("stars", report.stars);
  line.Set("air_time_score", report.airTimeScore);
  engine::JsonValue impacts = engine::JsonValue::MakeObject();
  impacts.Set("low", report.impactsLow);
  impacts.Set("medium", report.impactsMedium);
  impacts.Set("break", report.impactsBreak);
  line.Set("impacts", std::move(impacts));
  engine::JsonValue broken = engine::JsonValue::MakeArray();
  for (const std::string& name : report.brokenParts) {
    broken.Push(name);
  }
  line.Set("broken_parts", std::move(broken));
  line.Set("coins", report.coins);
  line.Set("pushed", report.pushed);
  line.Set("score_decides", report.scoreDecides);
  line.Set("travel", std::round(report.travel * 100.0) / 100.0);
  line.Set("seconds", std::round(report.seconds * 1000.0) / 1000.0);
  line.Set("frames", report.frames);
  line.Set("view_frames", report.viewFrames);
  if (report.torsoInView.has_value()) {
    line.Set("torso_in_view", std::round(*report.torsoInView * 10000.0) / 10000.0);
  } else {
    line.Set("torso_in_view", engine::JsonValue());
  }
  if (report.torsoSeen.has_value()) {
    line.Set("torso_seen", std::round(*report.torsoSeen * 10000.0) / 10000.0);
  } else {
    line.Set("torso_seen", engine::JsonValue());
  }
  return engine::WriteJson(line, false);
}

bool Sim::FromJson(std::string_view text, Report& report) {
  const std::optional<engine::JsonValue> line = engine::ParseJson(text);
  if (!line || !line->IsObject()) {
    return false;
  }
  const auto numberField = [&](const engine::JsonValue& object, std::string_view key, auto& into) {
    const engine::JsonValue* value = object.Find(key);
    if (value == nullptr || !value->IsNumber()) {
      return false;
    }
    into = static_cast<std::remove_reference_t<decltype(into)>>(value->AsNumber());
    return true;
  };
  const auto textField = [&](std::string_view key, std::string& into) {
    const engine::JsonValue* value = line->Find(key);
    if (value == nullptr || !value->IsString()) {
      return false;
    }
    into = value->AsString();
    return true;
  };
  // A fraction that may be null (nothing measured).
  const auto fractionField = [&](std::string_view key, std::optional<double>& into) {
    const engine::JsonValue* value = line->Find(key);
    if (value == nullptr || !(value->IsNull() || value->IsNumber())) {
      return false;
    }
    into = value->IsNull() ? std::nullopt : std::optional<double>(value->AsNumber());
    return true;
  };
  const auto flagField = [&](std::string_view key, bool& into) {
    const engine::JsonValue* value = line->Find(key);
    if (value == nullptr || !value->IsBool()) {
      return false;
    }
    into = value->AsBool();
    return true;
  };
  Report read;
  const engine::JsonValue* impacts = line->Find("impacts");
  const engine::JsonValue* broken = line->Find("broken_parts");
  if (impacts == nullptr || !impacts->IsObject() || broken == nullptr || !broken->IsArray()) {
    return false;
  }
  for (const engine::JsonValue& name : broken->Items()) {
    if (!name.IsString()) {
      return false;
    }
    read.brokenParts.push_back(name.AsString());
  }
  const bool complete =
      numberField(*line, "level", read.level) && textField("name", read.name) &&
      textField("input_type", read.inputType) && textField("result", read.result) &&
      numberField(*line, "score", read.score) && numberField(*line, "stars", read.stars) &&
      numberField(*line, "air_time_score", read.airTimeScore) &&
      numberField(*impacts, "low", read.impactsLow) && numberField(*impacts, "medium", read.impactsMedium) &&
      numberField(*impacts, "break", read.impactsBreak) && numberField(*line, "coins", read.coins) &&
      flagField("pushed", read.pushed) && flagField("score_decides", read.scoreDecides) &&
      numberField(*line, "travel", read.travel) && numberField(*line, "seconds", read.seconds) &&
      numberField(*line, "frames", read.frames) && fractionField("torso_in_view", read.torsoInView) &&
      fractionField("torso_seen", read.torsoSeen) && numberField(*line, "view_frames", read.viewFrames);
  if (!complete) {
    return false;
  }
  report = std::move(read);
  return true;
}

int Sim::Run(const Options& options, bool json, std::ostream& out, std::ostream& err) {
  Report report;
  std::vector<std::string> errors;
  int code = 0;
  {
    // The game's own log lines stay out of the report; they are repeated below on failure.
    engine::LogCapture quiet;
    code = Simulate(options, report, errors);
  }
  // Bad arguments get their message alone: there is no attempt to report.
  if (report.level < 0 || code == 2) {
    for (const std::string& line : errors) {
      err << "pratfall: " << line << '\n';
    }
    return code;
  }
  if (json) {
    out << ToJson(report) << '\n';
  } else {
    out << "level " << report.level << " (" << report.name << ", " << report.inputType
        << "): " << report.result << '\n';
    out << "score " << report.score << ", " << report.stars << " star(s), air time " << report.airTimeScore
        << '\n';
    out << "impacts: " << report.impactsLow << " low, " << report.impactsMedium << " medium, "
        << report.impactsBreak << " break\n";
    out << "broken parts:";
    if (report.brokenParts.empty()) {
      out << " none";
    }
    for (size_t i = 0; i < report.brokenParts.size(); ++i) {
      out << (i == 0 ? " " : ", ") << report.brokenParts[i];
    }
    out << '\n';
    out << "coins: " << report.coins << '\n';
    out << "simulated: " << engine::NumberFormat::FormatFixed(report.seconds, 2) << " s, " << report.frames
        << " frames" << (report.pushed ? "" : " (no push)") << '\n';
    const auto percent = [](const std::optional<double>& fraction) {
      return fraction.has_value() ? engine::NumberFormat::FormatFixed(*fraction * 100.0, 1) + " %"
                                  : std::string("not measured");
    };
    out << "torso in view: " << percent(report.torsoInView) << ", seen " << percent(report.torsoSeen)
        << " (of " << report.viewFrames << " frames)\n";
  }
  for (const std::string& line : errors) {
    err << "pratfall: " << line << '\n';
  }
  return code;
}

}  // namespace pratfall
