#pragma once

namespace game {

/// Whether this run of the game is the first launch of the installation: no save record could be
/// read at start (no file, or an unreadable one). The save manager's Load records it; the
/// daily-reward rules and the HUD read it (the application controller exposes it as its
/// IsFirstLaunch). False until a Load has run. Main thread only.
class LaunchState {
 public:
  LaunchState() = delete;

  static bool IsFirstLaunch() { return s_isFirstLaunch; }
  /// Set by SaveDataManager: Create clears it, Load sets it.
  static void SetIsFirstLaunch(bool firstLaunch) { s_isFirstLaunch = firstLaunch; }

 private:
  static bool s_isFirstLaunch;
};

}  // namespace game
