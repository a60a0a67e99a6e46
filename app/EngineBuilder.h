#pragma once

#include <memory>

#include "engine/app/EngineConfig.h"
#include "engine/audio/IAudioDevice.h"
#include "engine/input/IInputBackend.h"
#include "engine/nav/INavMeshBackend.h"
#include "engine/physics/IPhysicsBackend.h"
#include "engine/render/IRenderBackend.h"

namespace engine {
class AssetDatabase;
class Engine;
class RenderSystem;
}  // namespace engine

namespace pratfall {

/// Makes every engine of the program (the game, `sim`, `sandbox` and the benchmarks) the same
/// way: the content first, so each system is made on the content's project settings, then the
/// systems asked for in the order the frame calls them (docs/engine.md, "One frame"): after the
/// engine's own three (UI events, tweens, animators) come physics, navigation, rendering and audio, whatever
/// order the requests were made in. Main thread only; one engine may exist at a time.
///
///     auto engine = EngineBuilder(config).WithAssets(assets).WithPhysics().Build();
class EngineBuilder {
 public:
  explicit EngineBuilder(engine::EngineConfig config = {});
  ~EngineBuilder();
  EngineBuilder(const EngineBuilder&) = delete;
  EngineBuilder& operator=(const EngineBuilder&) = delete;

  /// The content the engine runs on; null (the default) leaves it without (tests, benchmarks
  /// that build their scene by hand).
  EngineBuilder& WithAssets(std::shared_ptr<engine::AssetDatabase> assets);
  /// A physics world over `backend`; null: Bullet.
  EngineBuilder& WithPhysics(std::unique_ptr<engine::IPhysicsBackend> backend = nullptr);
  /// The navigation service (paths on the levels' navigation meshes) over `backend`; null:
  /// Recast/Detour. It takes part in no step of the frame.
  EngineBuilder& WithNavigation(std::unique_ptr<engine::INavMeshBackend> backend = nullptr);
  /// A renderer drawing through `backend` (owned from now on); null: no renderer.
  EngineBuilder& WithRenderer(std::unique_ptr<engine::IRenderBackend> backend);
  /// Audio played through `device` (owned from now on); null: no audio system.
  EngineBuilder& WithAudio(std::unique_ptr<engine::IAudioDevice> device);
  /// Where each frame's input comes from; null: none (the engine's state stays at rest).
  EngineBuilder& WithInput(std::unique_ptr<engine::IInputBackend> input);

  /// Makes the engine with everything asked for. Call once: the builder hands over what it holds.
  /// Aborts, as the engine does, when another engine is running.
  std::unique_ptr<engine::Engine> Build();

  /// Adds a renderer to an engine made without one, for a run that draws only at its end (the
  /// sandbox's picture, so its measured steps stay the simulation's alone). Rendering comes
  /// after physics in the frame; an engine with audio already has its systems in place, so this
  /// is for engines built without audio. Returns the renderer.
  static engine::RenderSystem& AddRendererLast(engine::Engine& engine,
                                               std::unique_ptr<engine::IRenderBackend> backend);

 private:
  engine::EngineConfig m_config;
  std::shared_ptr<engine::AssetDatabase> m_assets;
  bool m_physics = false;
  std::unique_ptr<engine::IPhysicsBackend> m_physicsBackend;
  std::unique_ptr<engine::INavMeshBackend> m_navBackend;
  std::unique_ptr<engine::IRenderBackend> m_renderBackend;
  std::unique_ptr<engine::IAudioDevice> m_audioDevice;
  std::unique_ptr<engine::IInputBackend> m_input;
};

}  // namespace pratfall
