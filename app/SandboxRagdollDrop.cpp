#include "app/SandboxRagdollDrop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>

#include "app/EngineBuilder.h"
#include "app/OffscreenPicture.h"
#include "app/SandboxContactDepth.h"
#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/JsonValue.h"
#include "engine/content/JsonWriter.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/mesh/Mesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/ragdoll/ActiveRagdoll.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Template.h"
#include "engine/text/NumberFormat.h"
#include "game/GameManagerData.h"
#include "game/Player.h"

namespace pratfall {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Distances are in metres. A ramp reaches from 0.45 to about 3.3 m in front of its row, so a much
// smaller row spacing would push it into the next row's feet.
constexpr int kDropPerRow = 10;
constexpr float kDropSpacing = 1.5f;
constexpr float kDropRowSpacing = 5.0f;

/// Metres of the feet above the floor at the start: as asked, else 2 m for a limp drop and the
/// floor for a living character, which stands there.
float SandboxDropHeight(const SandboxRagdollDrop::Options& options) {
  return options.height.value_or(options.alive ? 0.0f : 2.0f);
}

/// Where copy `i` starts: rows of ten along x, facing the ramp in front (+z); limp copies lean
/// forward a little, each a bit differently, so they topple rather than balance.
void SandboxDropPose(int i, const SandboxRagdollDrop::Options& options, Vector3& position,
                     Quaternion& rotation) {
  // Copy 23 lands in row 2, column 3, so at x = 4.5 and z = 10. If limp, it is pitched by 8 + 4 *
  // 2 = 16 degrees and turned by 12 * 3 - 18 = 18. Pitch cycles through 3 values and yaw through
  // 4, so a combination recurs only after 12 copies. Nothing here is random, which keeps runs
  // comparable.
  const int row = i / kDropPerRow;
  const int column = i % kDropPerRow;
  position = Vector3(kDropSpacing * static_cast<float>(column), SandboxDropHeight(options),
                     kDropRowSpacing * static_cast<float>(row));
  rotation = options.alive ? Quaternion::Identity()
                           : Quaternion::Euler(8.0f + 4.0f * static_cast<float>(i % 3),
                                               12.0f * static_cast<float>(i % 4) - 18.0f, 0.0f);
}

/// A static box shown with `material`: the floor and the ramps. It keeps the deepest any body
/// went into it.
SandboxContactDepth* SandboxBox(const Vector3& centre, const Vector3& size, const Quaternion& rotation,
                                const std::shared_ptr<engine::Mesh>& cube,
                                const std::shared_ptr<engine::Material>& material) {
  engine::GameObject* box = engine::GameObject::Create("Box");
  box->GetTransform().SetPositionAndRotation(centre, rotation);
  box->GetTransform().SetLocalScale(size);
  box->AddComponent<engine::BoxCollider>();
  box->AddComponent<engine::MeshFilter>()->SetMesh(cube);
  if (material) {
    box->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
  }
  return box->AddComponent<SandboxContactDepth>();
}

bool SandboxFinite(const Vector3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool SandboxFinite(const Quaternion& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// How far the joint's two anchors are apart now, metres.
float SandboxJointSeparation(const engine::Joint& joint) {
  // Both anchors are brought to world space before they are compared. With no connected body the
  // connected anchor is used as it stands, as a world position. A joint that holds perfectly gives
  // 0.
  const Vector3 own = joint.GetTransform().TransformPoint(joint.GetAnchor());
  const engine::Rigidbody* connected = joint.GetConnectedBody();
  const Vector3 other = connected != nullptr
                            ? connected->GetTransform().TransformPoint(joint.GetConnectedAnchor())
                            : joint.GetConnectedAnchor();
  return (own - other).Magnitude();
}

/// Points the camera at where the characters ended up: from behind and to the right of them,
/// somewhat above, as far back as it takes for a sphere around every body (with a margin) to
/// fit the view, and never nearer than 2.6 m.
void SandboxFrameCamera(engine::Camera& camera, const std::vector<Vector3>& points) {
  if (points.empty()) {
    return;
  }
  Vector3 low = points.front();
  Vector3 high = points.front();
  for (const Vector3& p : points) {
    low = Vector3::Min(low, p);
    high = Vector3::Max(high, p);
  }
  const Vector3 centre = (low + high) * 0.5f;
  // Half the diagonal of the bounding box, plus 0.35 m because the points are body positions and
  // the shapes reach beyond them.
  const float radius = (high - low).Magnitude() * 0.5f + 0.35f;
  const float halfFov = camera.GetFieldOfView() * 0.5f * engine::Mathf::Deg2Rad;
  // A sphere of radius r just touches the edges of the view at r / sin(half the field of view).
  // With a 60 degree field and a radius of 1.5 m that is 3 m; at that field, radii below 1.3 m
  // fall back to 2.6 m.
  const float distance = std::max(2.6f, radius / std::sin(halfFov));
  const Vector3 direction = Vector3(3.0f, 1.6f, -1.4f).Normalized();
  camera.GetTransform().SetPosition(centre + direction * distance);
  camera.GetTransform().LookAt(centre);
}

// One spawned character with the joints found anywhere beneath it. The measuring loops check each
// reference for null, so an object that goes away during the run is skipped.
struct SandboxCopy {
  engine::Ref<game::Player> player;
  std::vector<engine::Ref<engine::Joint>> joints;
};

/// What the scene is made of.
struct SandboxContent {
  std::shared_ptr<engine::AssetDatabase> assets;
  std::shared_ptr<engine::Template> character;
  std::shared_ptr<game::GameManagerData> tuning;
  std::shared_ptr<engine::Material> floorMaterial;
  std::shared_ptr<engine::Material> rampMaterial;
  std::shared_ptr<engine::Mesh> cube;
};

/// The character's rest rule holds for this run only: a tool run in the same process afterwards
/// (a test, the simulator) goes back to its tuning record's.
struct SandboxRestEpsilon {
  explicit SandboxRestEpsilon(float epsilon) { game::Player::SetRagdollIsMovingEpsilon(epsilon); }
  ~SandboxRestEpsilon() { game::Player::SetRagdollIsMovingEpsilon(std::nullopt); }
  SandboxRestEpsilon(const SandboxRestEpsilon&) = delete;
  SandboxRestEpsilon& operator=(const SandboxRestEpsilon&) = delete;
};

bool SandboxCheckOptions(const SandboxRagdollDrop::Options& options, std::vector<std::string>& errors) {
  const float height = SandboxDropHeight(options);
  if (!(height >= 0.0f && height <= 100.0f)) {
    errors.push_back("--height takes metres from 0 to 100");
  }
  if (options.count < 1 || options.count > 1000) {
    errors.push_back("--count takes a number of characters from 1 to 1000");
  }
  if (!(options.seconds >= 0.0f && options.seconds <= 600.0f)) {
    errors.push_back("--seconds takes simulated seconds from 0 to 600");
  }
  return errors.empty();
}

bool SandboxLoadContent(const SandboxRagdollDrop::Options& options, SandboxContent& content,
                        std::vector<std::string>& errors) {
  content.assets = std::make_shared<engine::AssetDatabase>(options.contentDir);
  engine::AssetDatabase& assets = *content.assets;
  content.character = assets.Load<engine::Template>(options.character);
  content.tuning = assets.Load<game::GameManagerData>("data/game_manager_data");
  content.floorMaterial = assets.Load<engine::Material>("materials/floor");
  content.rampMaterial = assets.Load<engine::Material>("materials/ramp");
  content.cube = assets.Load<engine::Mesh>("builtin/cube");
  if (!assets.Errors().empty() || !content.character || content.character->Root() == nullptr ||
      !content.tuning || !content.cube) {
    errors = assets.Errors();
    if (errors.empty()) {
      errors.push_back(options.contentDir +
                       ": the character, the tuning record or the floor cannot be loaded");
    }
    return false;
  }
  return true;
}

/// The floor, a ramp in front of each row (added to `surfaces`), the camera and the sun; returns
/// the camera.
engine::Camera* SandboxBuildStage(const SandboxRagdollDrop::Options& options, const SandboxContent& content,
                                  std::vector<engine::Ref<SandboxContactDepth>>& surfaces) {
  const int rows = (options.count + kDropPerRow - 1) / kDropPerRow;
  const int columns = std::min(options.count, kDropPerRow);
  const float width = kDropSpacing * static_cast<float>(columns - 1);
  const float depth = kDropRowSpacing * static_cast<float>(rows - 1);
  surfaces.emplace_back(SandboxBox(Vector3(width * 0.5f, -0.5f, depth * 0.5f),
                                   Vector3(width + 20.0f, 1.0f, depth + 20.0f), Quaternion::Identity(),
                                   content.cube, content.floorMaterial));
  for (int row = 0; row < rows; ++row) {
    // A 3 m ramp rising away from the row, its low edge on the floor 0.45 m in front of the feet.
    surfaces.emplace_back(
        SandboxBox(Vector3(width * 0.5f, 0.419f, 1.894f + kDropRowSpacing * static_cast<float>(row)),
                   Vector3(width + 3.0f, 0.2f, 3.0f), Quaternion::Euler(-20.0f, 0.0f, 0.0f), content.cube,
                   content.rampMaterial));
  }
  engine::GameObject* cameraObject = engine::GameObject::Create("Camera");
  cameraObject->SetTag("MainCamera");
  engine::Camera* camera = cameraObject->AddComponent<engine::Camera>();
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  // From the front right, where the camera looks from.
  sun->GetTransform().SetEulerAngles(Vector3(50.0f, -150.0f, 0.0f));
  auto* light = sun->AddComponent<engine::Light>();
  light->SetLightType(engine::LightType::Directional);
  light->SetShadows(engine::LightShadows::Soft);
  return camera;
}

/// The copies of the character, limp or alive as asked; false when the template is no character.
bool SandboxDropCopies(const SandboxRagdollDrop::Options& options, const engine::Template& character,
                       std::vector<SandboxCopy>& copies, std::vector<std::string>& errors) {
  const float height = SandboxDropHeight(options);
  for (int i = 0; i < options.count; ++i) {
    Vector3 position;
    Quaternion rotation;
    SandboxDropPose(i, options, position, rotation);
    engine::GameObject* object = engine::Instantiate(character, position, rotation);
    SandboxCopy copy;
    copy.player = object->GetComponent<game::Player>();
    std::vector<engine::Joint*> joints;
    object->GetComponentsInChildren(joints);
    copy.joints.assign(joints.begin(), joints.end());
    if (copy.player.Get() == nullptr) {
      errors.push_back(options.character + ": the root has no Player");
      return false;
    }
    if (engine::ActiveRagdoll* controller = copy.player->m_activeRagdoll.Get()) {
      if (!options.alive) {
        controller->Kill();
      } else if (height > 0.0f) {
        // The pins hold each body where the pose puts it relative to the character's root, which
        // stays up there: without them the muscles alone keep the pose and the body falls.
        controller->m_pinWeight = 0.0f;
      }
    }
    copies.push_back(std::move(copy));
  }
  return true;
}

/// Folds the state after a step into the report (joint separations, NaN); true while any copy moves.
bool SandboxCheckCopies(const std::vector<SandboxCopy>& copies, SandboxRagdollDrop::Report& report) {
  bool moving = false;
  for (const SandboxCopy& copy : copies) {
    const game::Player* player = copy.player.Get();
    moving = moving || (player != nullptr && player->IsRagdollMoving());
    for (const auto& ref : copy.joints) {
      if (const engine::Joint* joint = ref.Get()) {
        float separation = SandboxJointSeparation(*joint);
        report.anyNaN = report.anyNaN || !std::isfinite(separation);
        report.maxJointSeparation = std::max(report.maxJointSeparation, separation);
      }
    }
    if (player == nullptr) {
      continue;
    }
    for (const auto& ref : player->Rigidbodies()) {
      if (const engine::Rigidbody* body = ref.Get()) {
        report.anyNaN = report.anyNaN || !SandboxFinite(body->GetPosition()) ||
                        !SandboxFinite(body->GetRotation()) || !SandboxFinite(body->GetVelocity());
      }
    }
  }
  return moving;
}

/// Whether every body of every copy sleeps.
bool SandboxAllAsleep(const std::vector<SandboxCopy>& copies) {
  for (const SandboxCopy& copy : copies) {
    if (const game::Player* player = copy.player.Get()) {
      for (const auto& ref : player->Rigidbodies()) {
        if (const engine::Rigidbody* body = ref.Get(); body != nullptr && !body->IsSleeping()) {
          return false;
        }
      }
    }
  }
  return true;
}

/// Runs the report's steps, timing each (apart for those that began with every body asleep) and
/// checking the copies after it.
void SandboxRunSteps(engine::Engine& engine, const std::vector<SandboxCopy>& copies,
                     SandboxRagdollDrop::Report& report) {
  // One frame is one physics step: the frame length is the fixed step.
  int lastMovingStep = -1;
  double totalSeconds = 0.0;
  int restingSteps = 0;
  double restingSeconds = 0.0;
  for (int step = 0; step < report.steps; ++step) {
    const bool resting = SandboxAllAsleep(copies);
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    totalSeconds += seconds;
    if (resting) {
      ++restingSteps;
      restingSeconds += seconds;
    }
    if (SandboxCheckCopies(copies, report)) {
      lastMovingStep = step;
    }
  }
  report.rested = report.steps == 0 || lastMovingStep < report.steps - 1;
  report.restSeconds = static_cast<float>(lastMovingStep + 1) * report.stepSeconds;
  report.microsecondsPerStep = report.steps > 0 ? totalSeconds * 1e6 / report.steps : 0.0;
  const int awakeSteps = report.steps - restingSteps;
  report.microsecondsPerStepAwake = awakeSteps > 0 ? (totalSeconds - restingSeconds) * 1e6 / awakeSteps : 0.0;
  report.restingSteps = restingSteps;
  report.microsecondsPerStepResting = restingSteps > 0 ? restingSeconds * 1e6 / restingSteps : 0.0;
}

/// The deepest any body went into the floor or a ramp.
void SandboxDeepest(const std::vector<engine::Ref<SandboxContactDepth>>& surfaces,
                    SandboxRagdollDrop::Report& report) {
  for (const auto& ref : surfaces) {
    if (const SandboxContactDepth* surface = ref.Get()) {
      report.maxPenetration = std::max(report.maxPenetration, surface->GetDeepest());
    }
  }
}

void SandboxFinalPoses(const std::vector<SandboxCopy>& copies, SandboxRagdollDrop::Report& report) {
  for (const SandboxCopy& copy : copies) {
    if (const game::Player* player = copy.player.Get()) {
      for (const auto& ref : player->Rigidbodies()) {
        if (const engine::Rigidbody* body = ref.Get()) {
          report.finalPositions.push_back(body->GetPosition());
          report.finalRotations.push_back(body->GetRotation());
        }
      }
    }
  }
}

/// Draws one frame after the run, the camera turned to where the characters ended up, and
/// writes it. Drawing joins only now, so the steps (and their cost) are the simulation's alone.
void SandboxPicture(engine::Engine& engine, std::unique_ptr<engine::gl::GlRenderBackend> backend,
                    engine::Camera& camera, const SandboxRagdollDrop::Report& report, const std::string& file,
                    std::vector<std::string>& errors) {
  engine::RenderSystem& renderer = EngineBuilder::AddRendererLast(engine, std::move(backend));
  SandboxFrameCamera(camera, report.finalPositions);
  engine.RunFrame();  // a last frame to read back, drawn after the final step's poses
  OffscreenPicture::WriteFrame(renderer, file, errors);
}

}  // namespace

int SandboxRagdollDrop::Simulate(const Options& options, Report& report, std::vector<std::string>& errors) {
  if (!SandboxCheckOptions(options, errors)) {
    return 2;
  }
  SandboxContent content;
  if (!SandboxLoadContent(options, content, errors)) {
    return 2;
  }

  // The window (and GL) only when a picture is wanted; it must exist before the engine draws.
  OffscreenPicture picture;
  if (!options.screenshot.empty() && !picture.Open(errors)) {
    return 1;
  }
  std::unique_ptr<engine::gl::GlRenderBackend> backend = std::move(picture.backend);

  engine::EngineConfig config;
  config.headless = true;
  config.utcStartTicks = 0;
  config.frameSeconds = content.assets->Project().FixedTimestep();
  const std::unique_ptr<engine::Engine> engine =
      EngineBuilder(config).WithAssets(content.assets).WithPhysics().Build();
  const SandboxRestEpsilon restEpsilon(content.tuning->m_ragdollIsMovingEpsilon);

  std::vector<engine::Ref<SandboxContactDepth>> surfaces;
  engine::Camera* camera = SandboxBuildStage(options, content, surfaces);
  std::vector<SandboxCopy> copies;
  if (!SandboxDropCopies(options, *content.character, copies, errors)) {
    return 2;
  }

  report = Report();
  report.characters = options.count;
  report.bodiesPerCharacter = static_cast<int>(copies.front().player->Rigidbodies().size());
  report.jointsPerCharacter = static_cast<int>(copies.front().joints.size());
  report.stepSeconds = static_cast<float>(config.frameSeconds);
  report.restEpsilon = game::Player::RagdollIsMovingEpsilon();
  report.steps = static_cast<int>(std::lround(options.seconds / report.stepSeconds));
  SandboxRunSteps(*engine, copies, report);
  SandboxDeepest(surfaces, report);
  SandboxFinalPoses(copies, report);

  if (backend) {
    SandboxPicture(*engine, std::move(backend), *camera, report, options.screenshot, errors);
  }
  engine->Shutdown();
  return errors.empty() ? 0 : 1;
}

int SandboxRagdollDrop::Run(const Options& options, bool json, std::ostream& out, std::ostream& err) {
  Report report;
  std::vector<std::string> errors;
  // The engine's own lines (content warnings) stay out of the report.
  engine::LogCapture quiet;
  const int code = Simulate(options, report, errors);
  if (code != 0 && report.characters == 0) {
    for (const std::string& line : errors) {
      err << "pratfall: " << line << '\n';
    }
    return code;
  }
  const double cost = std::round(report.microsecondsPerStep * 10.0) / 10.0;
  const double awake = std::round(report.microsecondsPerStepAwake * 10.0) / 10.0;
  const double resting = std::round(report.microsecondsPerStepResting * 10.0) / 10.0;
  if (json) {
    engine::JsonValue line = engine::JsonValue::MakeObject();
    line.Set("characters", report.characters);
    line.Set("bodies_per_character", report.bodiesPerCharacter);
    line.Set("joints_per_character", report.jointsPerCharacter);
    line.Set("height", SandboxDropHeight(options));
    line.Set("steps", report.steps);
    line.Set("step_seconds", report.stepSeconds);
    line.Set("rest_epsilon", report.restEpsilon);
    line.Set("rested", report.rested);
    line.Set("rest_seconds",
             report.rested ? engine::JsonValue(report.restSeconds) : engine::JsonValue(nullptr));
    line.Set("max_joint_separation", report.maxJointSeparation);
    line.Set("max_penetration", report.maxPenetration);
    line.Set("nan", report.anyNaN);
    line.Set("us_per_step", cost);
    line.Set("us_per_step_awake", awake);
    line.Set("us_per_step_resting",
             report.restingSteps > 0 ? engine::JsonValue(resting) : engine::JsonValue(nullptr));
    out << engine::WriteJson(line, false) << '\n';
  } else {
    out << "ragdoll-drop: " << report.characters << " character(s) of " << report.bodiesPerCharacter
        << " bodies and " << report.jointsPerCharacter << " joints, ";
    const float height = SandboxDropHeight(options);
    if (options.alive && height == 0.0f) {
      out << "standing on the floor\n";
    } else {
      out << (options.alive ? "alive" : "limp") << ", feet " << engine::NumberFormat::FormatFixed(height, 2)
          << " m above the floor\n";
    }
    if (report.rested) {
      out << "at rest (average body speed below " << engine::NumberFormat::FormatFixed(report.restEpsilon, 2)
          << " m/s) from " << engine::NumberFormat::FormatFixed(report.restSeconds, 2) << " s on\n";
    } else {
      out << "still moving after " << engine::NumberFormat::FormatFixed(report.stepSeconds * report.steps, 2)
          << " s\n";
    }
    out << "largest joint separation: "
        << engine::NumberFormat::FormatFixed(report.maxJointSeparation * 100.0f, 2) << " cm\n";
    out << "largest penetration into the floor or a ramp: "
        << engine::NumberFormat::FormatFixed(report.maxPenetration * 100.0f, 2) << " cm\n";
    out << "NaN: " << (report.anyNaN ? "yes" : "none") << '\n';
    out << "cost: " << engine::NumberFormat::FormatFixed(cost, 1) << " us per step (" << report.steps
        << " steps of " << engine::NumberFormat::FormatFixed(report.stepSeconds, 3) << " s)\n";
    out << "cost awake: " << engine::NumberFormat::FormatFixed(awake, 1) << " us per step; ";
    if (report.restingSteps > 0) {
      out << "every body asleep: " << engine::NumberFormat::FormatFixed(resting, 1) << " us per step ("
          << report.restingSteps << " steps)\n";
    } else {
      out << "never every body asleep\n";
    }
  }
  for (const std::string& line : errors) {
    err << "pratfall: " << line << '\n';
  }
  return report.anyNaN || code != 0 ? 1 : 0;
}

}  // namespace pratfall
