#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/app/EngineConfig.h"
#include "engine/app/EngineSystem.h"
#include "engine/input/IInputBackend.h"
#include "engine/input/InputState.h"
#include "engine/platform/ScreenState.h"
#include "engine/time/IClock.h"
#include "engine/time/TimeState.h"

namespace engine {

class AssetDatabase;
class IUrlOpener;
class PreferenceStore;
class SceneManager;
class SceneRuntime;

/// The running engine: clocks, input, scenes and objects, backends and platform state. Exactly
/// one exists at a time; static facades (Time, Input, Screen, Application, SceneManager::Get)
/// reach it through Engine::Get().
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

  void RequestQuit() { m_quitRequested = true; }
  bool QuitRequested() const { return m_quitRequested; }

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
    T& ref = *system;
    m_systems.push_back(std::move(system));
    return ref;
  }
  /// Every system, in the order each hook calls them.
  const std::vector<std::unique_ptr<EngineSystem>>& Systems() const { return m_systems; }
  /// The first system of type T, or null. Cheap enough for every physics query: systems are only
  /// ever added, so the answer is remembered per type until this engine gains a system.
  template <typename T>
  T* GetSystem() const {
    // Keyed by the engine's serial (an address may come back for the next engine) and its count
    // of systems; per thread, as engines on different threads must not share it.
    thread_local struct {
      uint64_t serial = 0;
      size_t count = 0;
      T* found = nullptr;
    } s_last;
    if (!m_systemsClosing && s_last.serial == m_serial && s_last.count == m_systems.size()) {
      return s_last.found;
    }
    T* found = nullptr;
    for (const auto& s : m_systems) {
      if (auto* typed = dynamic_cast<T*>(s.get())) {
        found = typed;
        break;
      }
    }
    if (!m_systemsClosing) {
      s_last.serial = m_serial;
      s_last.count = m_systems.size();
      s_last.found = found;
    }
    return found;
  }

  // Platform state (read through Application, QualitySettings and Screen).
  bool IsFocused() const { return m_focused; }
  /// Changes the input focus and sends OnApplicationFocus when it changes. Headless and
  /// offscreen runs keep the focus unless a script takes it.
  void SetFocused(bool focused);
  bool IsPaused() const { return m_paused; }
  /// Sends OnApplicationPause when the state changes (the app went to the background and back).
  void SetPaused(bool paused);
  int GetTargetFrameRate() const { return m_targetFrameRate; }
  void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
  int GetQualityLevel() const { return m_qualityLevel; }
  void SetQualityLevel(int level) { m_qualityLevel = level; }
  bool IsNetworkReachable() const { return m_networkReachable; }
  void SetNetworkReachable(bool reachable) { m_networkReachable = reachable; }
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
  std::vector<std::unique_ptr<EngineSystem>> m_systems;
  // Unique to this engine in the process (see GetSystem).
  uint64_t m_serial = 0;
  // While the systems are destroyed nothing is remembered: a system asked for may be gone.
  bool m_systemsClosing = false;
  std::unique_ptr<PreferenceStore> m_preferences;
  std::unique_ptr<IUrlOpener> m_urlOpener;
  bool m_quitRequested = false;
  bool m_shutDown = false;
  bool m_focused = true;
  bool m_paused = false;
  int m_targetFrameRate = -1;
  int m_qualityLevel = 0;
  bool m_networkReachable = true;
};

}  // namespace engine
