#pragma once

namespace engine {

/// ALSA's library error messages. ALSA prints every failed step of opening a device to standard
/// error itself ("ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default" and seven
/// more on a machine without a sound card), beside the one warning the engine logs with SDL's
/// reason. InstallSilent opens the system's libasound (if it is there) and hands it a handler
/// that drops those messages; SDL, which opens the same library for its ALSA driver, then
/// reports through its own error text only. Call before SDL's audio starts; main thread only.
class AlsaErrorHandler {
 public:
  AlsaErrorHandler() = delete;

  /// Installs the silent handler once per process (later calls do nothing). False when there
  /// is no libasound or it lacks the handler hook: nothing changes then, and SDL picks another
  /// driver or none as before.
  static bool InstallSilent();
};

}  // namespace engine
