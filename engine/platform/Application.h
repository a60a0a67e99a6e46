#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class ProjectSettings;
struct ApplicationState;

/// How the device reaches the network.
enum class NetworkReachability : int32_t {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2
};

/// The running application: folders, frame rate, focus, network and quitting. Main thread only;
/// an engine must exist.
class Application {
 public:
  /// The engine binds its application state here while it runs (null: unbinds); it must outlive
  /// the binding.
  static void Bind(ApplicationState* state);
  /// The bound state (QualitySettings and PlayerPrefs read it too); aborts with a message when no
  /// engine runs.
  static ApplicationState& State();
  /// The project settings of the running engine's content; without an engine or content, the
  /// process's current ones (ProjectSettings::Current).
  static const ProjectSettings& RunningProject();

  /// The per-user data folder (saves, preferences, log); "" when the run persists nothing.
  static std::string PersistentDataPath();
  /// The read-only "StreamingAssets" folder inside the content.
  static std::string StreamingAssetsPath();
  /// Frames per second the loop aims for; -1 for as fast as the display allows.
  static int TargetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// Ends the run after the current frame (quit hooks run, so the game saves).
  static void Quit();
  static bool IsFocused();
  static bool IsHeadless();
  /// How the device reaches the network now: the platform's answer, asked on every call. The
  /// desktop reports the local network unless the run was started offline or switched off
  /// (Engine::SetNetworkReachable).
  static NetworkReachability InternetReachability();
  /// A development build: a debug configuration, or a run started with the development tools.
  static bool IsDebugBuild();
  /// The application's version string ("" when unknown).
  static std::string Version();
  /// Opens an http or https address in the player's browser; anything else is refused.
  static bool OpenURL(std::string_view url);
  /// "linux" on the desktop build.
  static std::string_view Platform() { return "linux"; }
};

}  // namespace engine
