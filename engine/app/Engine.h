#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/EngineConfig.h"
#include "engine/input/IInputBackend.h"
#include "engine/input/InputState.h"
#include "engine/platform/ApplicationState.h"
#include "engine/platform/ScreenState.h"
#include "engine/scene/EngineSystem.h"
#include "engine/scene/SystemRegistry.h"
#include "engine/time/IClock.h"
#include "engine/time/TimeState.h"

namespace engine {

class AssetDatabase;
class IUrlOpener;
class PreferenceStore;
class SceneManager;
class SceneRuntime;

/// The running engine: clocks, input, scenes and objects, backends and platform state. Exactly
/// one exists at a time. It owns the state the static facades read and binds it into their
/// modules while it exists (Time, Input, Screen, Application, SceneManager::Get, the systems'
/// registry), so nothing below the engine reaches up to it.
///
/// One frame (RunFrame), in this order:
///  1. input: the backend's events for this frame (window focus, pause and quit included);
///  2. clocks: real delta from the clock source, game delta = real delta x time scale (the scale
///     as it stood at the end of the previous frame), capped at 1/3 s;
///  3. physics steps, as many as the game time accumulated allows: pending Start hooks,
///     FixedUpdate hooks, each system's OnPhysicsStep (the step and its buffered collision and
///     trigger notifications), then routines waiting for the physics step;
///  4. each system's OnBeforeUpdate (the UI event system's pointer events), Update hooks, then
///     routines waiting for the next frame, for seconds or for a condition, then delayed Destroy
///     calls that are due, then each system's OnAfterUpdate (tweens, then animators);
///  5. LateUpdate hooks;
///  6. each system's OnRender (world, then UI);
///  7. end of frame: routines waiting for the end of the frame, each system's OnEndOfFrame,
///     deferred destruction, then requested scene loads.
class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The running engine; aborts with a message when there is none (a programming error).
  static Engine& Get();
  /// The running engine or null.
  static Engine* TryGet();

  /// Runs one frame (see above).
  void RunFrame();
  /// Runs frames until a quit is requested or `maxFrames` frames ran (0: no limit).
  /// Returns the number of frames run.
  int64_t Run(int64_t maxFrames = 0);
  /// Sends the quit hooks and destroys every object. Safe to call more than once.
  void Shutdown();

  void RequestQuit() { m_app.quitRequested = true; }
  bool QuitRequested() const { return m_app.quitRequested; }

  const EngineConfig& Config() const { return m_config; }
  bool IsHeadless() const { return m_config.headless; }
  TimeState& Time() { return m_time; }
  IClock& Clock() { return *m_clock; }
  InputState& Input() { return m_input; }
  ScreenState& Screen() { return m_screen; }
  SceneRuntime& Runtime() { return *m_runtime; }
  SceneManager& Scenes() { return *m_scenes; }
  PreferenceStore& Preferences() { return *m_preferences; }

  void SetInputBackend(std::unique_ptr<IInputBackend> backend) { m_inputBackend = std::move(backend); }
  IInputBackend* GetInputBackend() const { return m_inputBackend.get(); }

  /// The content the game runs on (may be null in tests that build objects by hand).
  void SetAssets(std::shared_ptr<AssetDatabase> assets);
  AssetDatabase* Assets() const { return m_assets.get(); }
  const std::shared_ptr<AssetDatabase>& AssetsShared() const { return m_assets; }

  /// Adds a backend system; the engine owns it. Returns it for convenience. Systems added while
  /// the systems are being called are first called at their next hook. Every engine starts with
  /// the UI event system, the tween system and the animator system, in that order.
  template <typename T>
  T& AddSystem(std::unique_ptr<T> system) {
    return m_systems.Add(std::move(system));
  }
  /// Every system, in the order each hook calls them.
  const SystemRegistry& Systems() const { return m_systems; }
  /// The first system of type T, or null. Cheap enough for every physics query: the answer is
  /// remembered per type (see SystemRegistry).
  template <typename T>
  T* GetSystem() const {
    return m_systems.Get<T>();
  }

  // Platform state (read through Application, QualitySettings and Screen).
  bool IsFocused() const { return m_app.focused; }
  /// Changes the input focus and sends OnApplicationFocus when it changes. Headless and
  /// offscreen runs keep the focus unless a script takes it.
  void SetFocused(bool focused);
  bool IsPaused() const { return m_app.paused; }
  /// Sends OnApplicationPause when the state changes (the app went to the background and back).
  void SetPaused(bool paused);
  int GetTargetFrameRate() const { return m_app.targetFrameRate; }
  void SetTargetFrameRate(int fps) { m_app.targetFrameRate = fps; }
  int GetQualityLevel() const { return m_app.qualityLevel; }
  void SetQualityLevel(int level) { m_app.qualityLevel = level; }
  bool IsNetworkReachable() const { return m_app.networkReachable; }
  void SetNetworkReachable(bool reachable) { m_app.networkReachable = reachable; }
  IUrlOpener& UrlOpener() { return *m_urlOpener; }
  void SetUrlOpener(std::unique_ptr<IUrlOpener> opener);

 private:
  void ReadInput();
  void AdvanceClocks();
  void RunFixedSteps();
  void HandleAppEvents(const AppEvents& events);
  void CallSystems(void (EngineSystem::*hook)());

  EngineConfig m_config;
  std::shared_ptr<IClock> m_clock;
  TimeState m_time;
  InputState m_input;
  ScreenState m_screen;
  std::unique_ptr<IInputBackend> m_inputBackend;
  std::unique_ptr<SceneRuntime> m_runtime;
  std::unique_ptr<SceneManager> m_scenes;
  std::shared_ptr<AssetDatabase> m_assets;
  SystemRegistry m_systems;
  std::unique_ptr<PreferenceStore> m_preferences;
  std::unique_ptr<IUrlOpener> m_urlOpener;
  // What Application, QualitySettings and PlayerPrefs read (bound while this engine exists).
  ApplicationState m_app;
  bool m_shutDown = false;
};

}  // namespace engine
