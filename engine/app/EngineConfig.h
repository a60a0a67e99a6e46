#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/time/IClock.h"

namespace engine {

/// How an engine is set up. Defaults suit tests: headless, 1280x720, a frame clock of 1/60 s.
struct EngineConfig {
  /// No window, no audio device; every clock follows the frame counter.
  bool headless = true;
  /// Length of one headless frame in seconds.
  double frameSeconds = 1.0 / 60.0;
  /// The screen in pixels (the window's size when there is one).
  int screenWidth = 1280;
  int screenHeight = 720;
  float screenDpi = 96.0f;
  /// The window starts in full screen.
  bool fullscreen = false;
  /// Seed of the global random source.
  uint32_t seed = 0;
  /// Per-user data folder (saves, preferences, log); empty: no persistence (tests).
  std::string dataDir;
  /// Content root (for the streaming-assets folder).
  std::string contentDir;
  /// UTC wall clock at start in 100 ns ticks for headless runs; -1: the machine's clock now.
  int64_t utcStartTicks = -1;
  /// Clock source; null: a frame clock when headless, the system clock otherwise.
  std::shared_ptr<IClock> clock;
  /// Whether the network counts as reachable (Engine::SetNetworkReachable switches it later).
  bool networkReachable = true;
  /// A development build: debug tools show (Application::IsDebugBuild).
  bool developmentBuild = false;
  /// The application's version string (Application::Version); empty when unknown.
  std::string version;
};

}  // namespace engine
