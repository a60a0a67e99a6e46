/*
 * Builds the process's single engine, runs its frames and takes it down. The constructor binds the
 * engine's own clock, input, screen and application state to the static classes that game code
 * calls, so those work only while the engine lives. Run repeats RunFrame, which reads input,
 * advances the clocks, runs the fixed steps that are due, then goes through update, late update,
 * rendering and end of frame. Scene objects are driven through the runtime and engine systems
 * through CallSystems, in turns that each frame repeats in the same order.
 */
#include "engine/app/Engine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/anim/AnimatorSystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"
#include "engine/core/BoundState.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/platform/Application.h"
#include "engine/platform/LoggingUrlOpener.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemUrlOpener.h"
#include "engine/render/DebugOverlay.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/time/FrameClock.h"
#include "engine/time/SystemClock.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilder.h"

namespace engine {

namespace {
// Set by the constructor and cleared as the destructor's last step, so hooks that run during
// shutdown can still reach the engine.
Engine* g_currentEngine = nullptr;
}

Engine::Engine(EngineConfig config) : m_config(std::move(config)) {
  // Tested before anything is bound: a second engine would otherwise take over the running one's
  // time, input and screen bindings.
  if (g_currentEngine != nullptr) {
    std::fprintf(stderr, "[error] a second engine was created while one is running\n");
    std::abort();
  }
  g_currentEngine = this;
  SystemRegistry::Bind(&m_systems);
  m_clock = m_config.clock;
  // A clock given in the config wins over the headless choice. Without one, a headless run gets a
  // FrameClock built from frameSeconds, and a negative utcStartTicks means starting from the
  // system's present UTC time.
  if (!m_clock) {
    if (m_config.headless) {
      int64_t start = m_config.utcStartTicks >= 0 ? m_config.utcStartTicks : SystemClock().UtcTicks();
      m_clock = std::make_shared<FrameClock>(m_config.frameSeconds, start);
    } else {
      m_clock = std::make_shared<SystemClock>();
    }
  }
  // Taken now so that the first frame's delta is measured from construction and not from the
  // clock's zero.
  m_time.lastRealSeconds = m_clock->RealSeconds();
  Time::Bind(&m_time, m_clock.get());
  Input::Bind(&m_input);
  m_screen.width = std::max(1, m_config.screenWidth);
  m_screen.height = std::max(1, m_config.screenHeight);
  m_screen.dpi = m_config.screenDpi;
  m_screen.fullscreen = m_config.fullscreen;
  m_screen.safeArea =
      Rect(0.0f, 0.0f, static_cast<float>(m_screen.width), static_cast<float>(m_screen.height));
  Screen::Bind(&m_screen);
  m_app.dataDir = m_config.dataDir;
  m_app.contentDir = m_config.contentDir;
  m_app.headless = m_config.headless;
  m_app.networkReachable = m_config.networkReachable;
  m_app.developmentBuild = m_config.developmentBuild;
  m_app.version = m_config.version;
  Random::Global().Seed(m_config.seed);
  // Scene lighting is process-wide state: each engine starts from the defaults.
  RenderSettings::ResetToDefaults();
  NavMesh::Clear();
  DebugOverlay::Reset();
  const ProjectSettings& project = ProjectSettings::Current();
  m_time.fixedDeltaTime = project.FixedTimestep();
  m_app.qualityLevel = project.DefaultQualityLevel();
  m_runtime = std::make_unique<SceneRuntime>();
  m_scenes = std::make_unique<SceneManager>(*m_runtime);
  SceneManager::Bind(m_scenes.get());
  m_preferences = std::make_unique<PreferenceStore>(m_config.dataDir);
  m_urlOpener = m_config.headless ? std::unique_ptr<IUrlOpener>(std::make_unique<LoggingUrlOpener>())
                                  : std::unique_ptr<IUrlOpener>(std::make_unique<SystemUrlOpener>());
  m_app.urlOpener = m_urlOpener.get();
  m_app.preferences = m_preferences.get();
  Application::Bind(&m_app);
  // The systems every run has: pointer events before Update; tweens, then animators, after it.
  AddSystem(std::make_unique<EventSystem>());
  // Rendering sits below the UI: the engine tells it where the UI comes from.
  RenderSystem::SetUiSource(&UiBuilder::BuildFrame);
  AddSystem(std::make_unique<TweenSystem>());
  AddSystem(std::make_unique<AnimatorSystem>());
}

// Shutdown comes first because its hooks need every binding in place. The scene manager holds a
// reference to the runtime, so it is released before it.
Engine::~Engine() {
  Shutdown();
  m_systems.Clear();
  SceneManager::Bind(nullptr);
  m_scenes.reset();
  m_runtime.reset();
  SystemRegistry::Bind(nullptr);
  Application::Bind(nullptr);
  Screen::Bind(nullptr);
  Input::Bind(nullptr);
  Time::Bind(nullptr, nullptr);
  g_currentEngine = nullptr;
}

Engine& Engine::Get() {
  if (g_currentEngine == nullptr) {
    AbortNoEngineRunning();
  }
  return *g_currentEngine;
}

Engine* Engine::TryGet() {
  return g_currentEngine;
}

void Engine::SetAssets(std::shared_ptr<AssetDatabase> assets) {
  m_assets = std::move(assets);
  m_app.project = m_assets ? &m_assets->Project() : nullptr;
  if (m_assets) {
    // Layers, tags and the collision matrix are read process-wide: the engine runs on its own
    // content's settings even when another database was made after this one (a tool or a test
    // that checked other content in between).
    ProjectSettings::SetCurrent(m_assets->ProjectShared());
    const ProjectSettings& project = m_assets->Project();
    // Replaces the values the constructor took from whichever project settings were current then.
    m_time.fixedDeltaTime = project.FixedTimestep();
    m_app.qualityLevel = project.DefaultQualityLevel();
    m_scenes->SetSceneList(m_assets.get(), project.Scenes());
  }
}

// A null opener is ignored and the present one stays. Otherwise the old opener is destroyed by the
// move, so the raw pointer in m_app must be set again.
void Engine::SetUrlOpener(std::unique_ptr<IUrlOpener> opener) {
  if (opener) {
    m_urlOpener = std::move(opener);
    m_app.urlOpener = m_urlOpener.get();
  }
}

void Engine::SetFocused(bool focused) {
  if (m_app.focused == focused) {
    return;
  }
  m_app.focused = focused;
  // Held input is released before the broadcast, so components hear of the lost focus after the
  // release.
  if (!focused) {
    m_input.ReleaseAll();
  }
  m_runtime->BroadcastApplicationFocus(focused);
}

void Engine::SetPaused(bool paused) {
  if (m_app.paused == paused) {
    return;
  }
  m_app.paused = paused;
  m_runtime->BroadcastApplicationPause(paused);
}

void Engine::HandleAppEvents(const AppEvents& events) {
  // A resize counts only when both sides are above 0; the safe area then becomes the whole new
  // screen.
  if (events.resizedWidth > 0 && events.resizedHeight > 0) {
    m_screen.width = events.resizedWidth;
    m_screen.height = events.resizedHeight;
    m_screen.safeArea =
        Rect(0.0f, 0.0f, static_cast<float>(m_screen.width), static_cast<float>(m_screen.height));
  }
  if (events.toggleFullscreen) {
    m_screen.fullscreen = !m_screen.fullscreen;
  }
  if (events.paused.has_value()) {
    SetPaused(*events.paused);
  }
  if (events.focus.has_value()) {
    SetFocused(*events.focus);
  }
  if (events.quit) {
    RequestQuit();
  }
}

void Engine::ReadInput() {
  m_clock->OnFrameStart();
  m_input.BeginFrame();
  AppEvents events;
  if (m_inputBackend) {
    // AdvanceClocks has not counted this frame yet, hence the + 1: with frameCount at 41, input is
    // stamped 42, the number this frame's hooks will see.
    m_inputBackend->Poll(m_input, events, m_clock->RealSeconds(), m_time.frameCount + 1);
  }
  m_input.EndFeed();
  HandleAppEvents(events);
}

void Engine::AdvanceClocks() {
  double real = m_clock->RealSeconds();
  // A clock that steps back gives a delta of 0, not a negative one.
  double unscaled = std::max(0.0, real - m_time.lastRealSeconds);
  m_time.lastRealSeconds = real;
  m_time.unscaledDeltaTime = static_cast<float>(unscaled);
  float scaled = static_cast<float>(unscaled) * m_time.timeScale;
  // The cap applies after scaling and to game time only. With a maximum of 0.1 and a time scale of
  // 1, a 0.5 s stall moves time by 0.1 while unscaledDeltaTime stays 0.5.
  m_time.deltaTime = std::min(scaled, m_time.maximumDeltaTime);
  m_time.time += m_time.deltaTime;
  m_time.unscaledTime = real;
  m_time.frameCount += 1;
}

void Engine::RunFixedSteps() {
  if (m_time.timeScale <= 0.0f) {
    return;
  }
  m_time.fixedAccumulator += m_time.deltaTime;
  // The tolerance absorbs float rounding so that, e.g., three 1/60 s frames make 2.5 steps of
  // 0.02 s, not one step short now and then.
  constexpr double kTolerance = 1e-6;
  // With a step of 0.02 and an empty accumulator, a 0.05 s frame runs two steps and carries 0.01
  // over. The step must be above 0 for the loop to end.
  while (m_time.fixedAccumulator + kTolerance >= m_time.fixedDeltaTime) {
    // Copied because a hook may change fixedDeltaTime: the systems below still get the step that
    // was taken, and the new value counts from the next test.
    float step = m_time.fixedDeltaTime;
    // Can go just below zero when the tolerance let the step through; the next frame's delta makes
    // up for it.
    m_time.fixedAccumulator -= step;
    m_time.fixedTime += step;
    m_time.inFixedStep = true;
    m_runtime->Routines().SetNow(m_time.frameCount, m_time.fixedTime, m_clock->RealSeconds());
    m_runtime->DispatchFixedUpdate();
    // By index: a system added during a hook is first called at its next hook.
    const size_t systemCount = m_systems.Count();
    for (size_t i = 0; i < systemCount; ++i) {
      m_systems.At(i)->OnPhysicsStep(step);
    }
    m_runtime->Routines().Resume(RoutinePhase::AfterFixedStep, m_time.frameCount, m_time.fixedTime,
                                 m_clock->RealSeconds());
    m_time.inFixedStep = false;
  }
}

void Engine::RunFrame() {
  ReadInput();
  AdvanceClocks();
  m_runtime->Routines().SetNow(m_time.frameCount, m_time.time, m_clock->RealSeconds());
  RunFixedSteps();
  // The fixed steps left the routines on fixed time, so they are put back on frame time before
  // Update.
  m_runtime->Routines().SetNow(m_time.frameCount, m_time.time, m_clock->RealSeconds());
  CallSystems(&EngineSystem::OnBeforeUpdate);
  m_runtime->DispatchUpdate();
  m_runtime->Routines().Resume(RoutinePhase::AfterUpdate, m_time.frameCount, m_time.time,
                               m_clock->RealSeconds());
  m_runtime->TickDelayedDestroys(m_time.time);
  CallSystems(&EngineSystem::OnAfterUpdate);
  m_runtime->DispatchLateUpdate();
  CallSystems(&EngineSystem::OnRender);
  m_runtime->Routines().Resume(RoutinePhase::EndOfFrame, m_time.frameCount, m_time.time,
                               m_clock->RealSeconds());
  CallSystems(&EngineSystem::OnEndOfFrame);
  m_runtime->FlushDestroyed();
  // Loads come last, after the frame's hooks have returned and destroyed objects are flushed.
  m_scenes->ProcessLoads();
}

// A pointer to a virtual member still calls each system's override, so one loop serves the hooks
// without arguments.
void Engine::CallSystems(void (EngineSystem::*hook)()) {
  // By index up to the count at the start: a system added during a hook (the vector may grow)
  // is first called at its next hook.
  const size_t count = m_systems.Count();
  for (size_t i = 0; i < count; ++i) {
    (m_systems.At(i)->*hook)();
  }
}

int64_t Engine::Run(int64_t maxFrames) {
  int64_t frames = 0;
  // The quit flag is read between frames, so a frame that asks to quit still runs to its end. A
  // maxFrames of 0 or less sets no limit.
  while (!m_app.quitRequested && (maxFrames <= 0 || frames < maxFrames)) {
    RunFrame();
    ++frames;
  }
  return frames;
}

void Engine::Shutdown() {
  if (m_shutDown) {
    return;
  }
  // Set before the hooks run, so a call from inside one, or the destructor's later call, does
  // nothing.
  m_shutDown = true;
  m_runtime->BroadcastApplicationQuit();
  CallSystems(&EngineSystem::OnShutdown);
  m_scenes->Clear();
  m_runtime->DestroyAll();
  if (m_preferences) {
    // Saved last, so preferences written by quit hooks or while objects are destroyed are
    // included.
    m_preferences->Save();
  }
}

}  // namespace engine
