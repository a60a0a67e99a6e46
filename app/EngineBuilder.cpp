/*
 * Collects the parts of an engine through chained calls and assembles them in one fixed order,
 * whatever order the calls came in. The builder owns each backend until Build moves it into its
 * system. A part that was never given adds no system, and Build empties the builder, so one
 * builder makes one engine.
 */
#include "app/EngineBuilder.h"

#include <utility>

#include "engine/app/Engine.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/nav/detour/DetourNavigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/bullet/BulletPhysics.h"
#include "engine/render/RenderSystem.h"

namespace pratfall {

EngineBuilder::EngineBuilder(engine::EngineConfig config) : m_config(std::move(config)) {}

EngineBuilder::~EngineBuilder() = default;

EngineBuilder& EngineBuilder::WithAssets(std::shared_ptr<engine::AssetDatabase> assets) {
  m_assets = std::move(assets);
  return *this;
}

EngineBuilder& EngineBuilder::WithPhysics(std::unique_ptr<engine::IPhysicsBackend> backend) {
  // A separate flag records the request, and a null backend selects Bullet.
  m_physics = true;
  m_physicsBackend = backend ? std::move(backend) : engine::BulletPhysics::CreateBackend();
  return *this;
}

EngineBuilder& EngineBuilder::WithNavigation(std::unique_ptr<engine::INavMeshBackend> backend) {
  // Null selects Detour here, so calling this at all is what asks for navigation. For the
  // renderer, audio and input, null means leaving the part out.
  m_navBackend = backend ? std::move(backend) : engine::DetourNavigation::CreateBackend();
  return *this;
}

EngineBuilder& EngineBuilder::WithRenderer(std::unique_ptr<engine::IRenderBackend> backend) {
  m_renderBackend = std::move(backend);
  return *this;
}

EngineBuilder& EngineBuilder::WithAudio(std::unique_ptr<engine::IAudioDevice> device) {
  m_audioDevice = std::move(device);
  return *this;
}

EngineBuilder& EngineBuilder::WithInput(std::unique_ptr<engine::IInputBackend> input) {
  m_input = std::move(input);
  return *this;
}

std::unique_ptr<engine::Engine> EngineBuilder::Build() {
  auto engine = std::make_unique<engine::Engine>(std::move(m_config));
  // Before any system: the physics world takes its gravity from the content's project.
  if (m_assets) {
    engine->SetAssets(std::move(m_assets));
  }
  if (m_physics) {
    engine->AddSystem(std::make_unique<engine::PhysicsWorld>(std::move(m_physicsBackend)));
    // Cleared by hand because a bool, unlike the moved pointers, does not reset itself.
    m_physics = false;
  }
  if (m_navBackend) {
    engine->AddSystem(std::make_unique<engine::NavMeshSystem>(std::move(m_navBackend)));
  }
  if (m_renderBackend) {
    engine->AddSystem(std::make_unique<engine::RenderSystem>(std::move(m_renderBackend)));
  }
  if (m_audioDevice) {
    engine->AddSystem(std::make_unique<engine::AudioSystem>(std::move(m_audioDevice)));
  }
  if (m_input) {
    engine->SetInputBackend(std::move(m_input));
  }
  return engine;
}

// Appends rendering behind the systems the engine already has, for callers that add their own
// after Build. The engine owns the system; the reference is valid as long as it keeps it.
engine::RenderSystem& EngineBuilder::AddRendererLast(engine::Engine& engine,
                                                     std::unique_ptr<engine::IRenderBackend> backend) {
  return engine.AddSystem(std::make_unique<engine::RenderSystem>(std::move(backend)));
}

}  // namespace pratfall
