// Frame time of drawing a level-like scene offscreen at 1280 x 720 (OpenGL through SDL's offscreen
// driver): a floor, ramps and about 50 boxes in eight materials, a figure of 15 capsules with one
// material per part (the stand-in for the ragdoll), a sun with shadows, the sky and a HUD text.
// Counters: draw calls per frame, mesh batches and instances. Draw calls grow with the distinct
// meshes and material kinds, not with the number of objects.
//
// The second benchmark draws the real game: the game scene with its HUD and the first shipped
// level with the player's dummy at its spawn, the physics stepping with every frame.

#include <benchmark/benchmark.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/EngineBuilder.h"
#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/mesh/MeshPrimitives.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/gl/GlFunctions.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/LevelManager.h"
#include "helper_kit/level/ScenePrefabManager.h"

namespace {

std::shared_ptr<engine::Material> BenchMaterial(float r, float g, float b) {
  auto m = std::make_shared<engine::Material>();
  m->SetColor(engine::Color(r, g, b, 1.0f));
  return m;
}

void BenchShape(const std::shared_ptr<engine::Mesh>& mesh, const std::shared_ptr<engine::Material>& material,
                engine::Vector3 position, engine::Vector3 euler, engine::Vector3 scale) {
  engine::GameObject* object = engine::GameObject::Create("Shape");
  object->GetTransform().SetPosition(position);
  object->GetTransform().SetEulerAngles(euler);
  object->GetTransform().SetLocalScale(scale);
  object->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
  object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
}

void BenchBuildLevel() {
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  camera->GetTransform().SetPosition(engine::Vector3(0, 9, -18));
  camera->GetTransform().SetEulerAngles(engine::Vector3(25, 0, 0));
  camera->AddComponent<engine::Camera>();
  engine::GameObject* sun = engine::GameObject::Create("Sun");
  sun->GetTransform().SetEulerAngles(engine::Vector3(50, -30, 0));
  sun->AddComponent<engine::Light>();

  const auto cube = engine::MeshPrimitives::Cube();
  const auto wedge = engine::MeshPrimitives::Wedge();
  const auto capsule = engine::MeshPrimitives::Capsule();
  BenchShape(engine::MeshPrimitives::Plane(), BenchMaterial(0.5f, 0.6f, 0.45f), engine::Vector3::Zero(),
             engine::Vector3::Zero(), engine::Vector3(10, 1, 10));
  std::vector<std::shared_ptr<engine::Material>> palette;
  for (int i = 0; i < 8; ++i) {
    palette.push_back(
        BenchMaterial(0.3f + 0.08f * static_cast<float>(i), 0.8f - 0.07f * static_cast<float>(i), 0.4f));
  }
  for (int i = 0; i < 50; ++i) {
    const float x = static_cast<float>(i % 10) * 3.0f - 13.5f;
    const float z = static_cast<float>(i / 10) * 4.0f - 2.0f;
    BenchShape(cube, palette[static_cast<size_t>(i) % palette.size()], engine::Vector3(x, 0.5f + (i % 3), z),
               engine::Vector3(0, static_cast<float>(i * 17), 0), engine::Vector3(1, 1 + (i % 3), 1));
  }
  for (int i = 0; i < 4; ++i) {
    BenchShape(wedge, palette[static_cast<size_t>(i)],
               engine::Vector3(-12.0f + 8.0f * static_cast<float>(i), 1, 20), engine::Vector3::Zero(),
               engine::Vector3(3, 2, 5));
  }
  // The figure: 15 parts, each with its own material instance, tinted differently.
  engine::GameObject* figure = engine::GameObject::Create("Figure");
  auto* renderer = figure->AddComponent<engine::SkinnedMeshRenderer>();
  std::vector<engine::SkinnedMeshPart> parts;
  std::vector<std::shared_ptr<engine::Material>> materials;
  for (int i = 0; i < 15; ++i) {
    engine::GameObject* bone = engine::GameObject::Create("Bone");
    bone->GetTransform().SetParent(&figure->GetTransform());
    bone->GetTransform().SetLocalPosition(engine::Vector3(static_cast<float>(i % 3) * 0.4f - 0.4f,
                                                          0.5f + static_cast<float>(i / 3) * 0.45f, 0));
    engine::SkinnedMeshPart part;
    part.m_bone = &bone->GetTransform();
    part.m_mesh = capsule;
    part.m_scale = engine::Vector3(0.3f, 0.2f, 0.3f);
    parts.push_back(part);
    materials.push_back(BenchMaterial(0.95f, 0.78f, 0.62f));
  }
  renderer->SetParts(parts);
  renderer->SetSharedMaterials(materials);
  int i = 0;
  for (const auto& m : renderer->GetMaterials()) {
    m->SetColor(engine::Color(0.95f, 0.78f - 0.03f * static_cast<float>(i), 0.62f, 1.0f));
    ++i;
  }
  auto canvas = engine::GameObject::CreatePrototype("Canvas", &engine::RectTransform::StaticType());
  canvas->AddComponent<engine::Canvas>();
  auto label = engine::GameObject::CreatePrototype("Score", &engine::RectTransform::StaticType());
  label->GetTransform().SetParent(&canvas->GetTransform(), false);
  static_cast<engine::RectTransform&>(label->GetTransform()).SetSizeDelta({600, 80});
  auto* text = label->AddComponent<engine::Text>();
  text->SetText("SCORE 12,345");
  text->SetFontSize(48);
  engine::Instantiate(*canvas);
  label->GetTransform().SetParent(nullptr, false);
}

/// An offscreen window with an OpenGL context for one benchmark, or null (the benchmark is
/// skipped with the reason).
std::unique_ptr<engine::SdlWindow> BenchOpenWindow(benchmark::State& state) {
#if defined(__SANITIZE_ADDRESS__)
  // Mesa keeps a few allocations for the process's life and unloads its modules at exit; they
  // are not ours, so the driver's run is left out of the leak check.
  __lsan_disable();
#endif
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::SdlWindowOptions options;
  options.hidden = true;
  options.loadGl = &engine::gl::GlFunctions::Load;
  std::string error;
  auto window = engine::SdlWindow::Create(options, error);
  if (!window) {
    state.SkipWithError(("no OpenGL context: " + error).c_str());
  }
  return window;
}

/// An engine drawing through OpenGL, or null (the benchmark is skipped).
std::unique_ptr<engine::Engine> BenchMakeEngine(pratfall::EngineBuilder& builder, benchmark::State& state) {
  auto backend = std::make_unique<engine::gl::GlRenderBackend>(nullptr);
  if (!backend->Ok()) {
    state.SkipWithError("the OpenGL backend cannot start");
    return nullptr;
  }
  return builder.WithRenderer(std::move(backend)).Build();
}

/// The timed loop, one engine frame an iteration, then the last frame's renderer counters and the
/// frame rate.
void BenchTimeFrames(benchmark::State& state, engine::Engine& engine, engine::RenderSystem& renderer) {
  for (auto _ : state) {
    engine.RunFrame();
  }
  const engine::RenderStats stats = renderer.LastFrameStats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["mesh_batches"] = stats.meshBatches;
  state.counters["instances"] = stats.instances;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_RenderLevelFrame(benchmark::State& state) {
  auto window = BenchOpenWindow(state);
  if (!window) {
    return;
  }
  {
    pratfall::EngineBuilder builder;
    const std::unique_ptr<engine::Engine> engine = BenchMakeEngine(builder, state);
    if (!engine) {
      return;
    }
    BenchBuildLevel();
    engine->RunFrame();  // uploads meshes and glyphs once
    BenchTimeFrames(state, *engine, *engine->GetSystem<engine::RenderSystem>());
  }
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderShippedLevelFrame(benchmark::State& state) {
  auto window = BenchOpenWindow(state);
  if (!window) {
    return;
  }
  {
    engine::LogCapture quiet;
    engine::EngineConfig config;
    // Frames follow the frame clock (1/60 s each), as in the game's headless runs, so every
    // timed frame also steps the physics and the dummy keeps falling.
    config.headless = true;
    config.utcStartTicks = 0;
    pratfall::EngineBuilder builder(config);
    builder.WithAssets(std::make_shared<engine::AssetDatabase>(PF_SOURCE_DIR "/content"));
    const std::unique_ptr<engine::Engine> owned = BenchMakeEngine(builder, state);
    if (!owned) {
      return;
    }
    engine::Engine& engine = *owned;
    engine::RenderSystem* renderer = engine.GetSystem<engine::RenderSystem>();
    if (!engine.Scenes().LoadScene(1)) {
      state.SkipWithError("the game scene does not load");
      return;
    }
    engine.Scenes().ProcessLoads();
    helperkit::ScenePrefabManager* levels = game::GameManager::GetScenePrefabManager();
    if (levels == nullptr || levels->SceneCount() == 0) {
      state.SkipWithError("the game scene has no levels");
      return;
    }
    levels->Load(0);
    for (int i = 0; i < 5; ++i) {
      engine.RunFrame();
    }
    if (game::LevelManager::Instance() == nullptr) {
      state.SkipWithError("the first level did not start");
      return;
    }
    BenchTimeFrames(state, engine, *renderer);
    state.counters["ui_draw_calls"] = renderer->LastFrameStats().uiDrawCalls;
  }
}
BENCHMARK(BM_RenderShippedLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
