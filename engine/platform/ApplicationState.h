#pragma once

#include <string>

namespace engine {

class IUrlOpener;
class PreferenceStore;
class ProjectSettings;

/// The running application as the platform services see it: folders, frame rate, focus, pause,
/// quality, network, and the services behind Application, QualitySettings and PlayerPrefs. The
/// engine owns it and binds it (Application::Bind); read it through those classes.
struct ApplicationState {
  /// The per-user data folder; "" when the run persists nothing.
  std::string dataDir;
  /// The content root ("" when unknown).
  std::string contentDir;
  bool headless = true;
  bool quitRequested = false;
  bool focused = true;
  bool paused = false;
  /// Frames per second the loop aims for; -1 for as fast as the display allows.
  int targetFrameRate = -1;
  int qualityLevel = 0;
  bool networkReachable = true;
  bool developmentBuild = false;
  std::string version;
  /// Owned by the engine; never null while bound.
  IUrlOpener* urlOpener = nullptr;
  PreferenceStore* preferences = nullptr;
  /// The settings of the content the engine runs on; null before it has content.
  const ProjectSettings* project = nullptr;
};

}  // namespace engine
