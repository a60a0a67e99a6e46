#pragma once

#include <cstdint>
#include <string>

namespace engine {

class AudioMixer;

/// What happened to a voice, as the audio system tells its device.
struct AudioVoiceEvent {
  enum class Kind : int32_t { Play, Stop, Pause, Resume };
  Kind kind = Kind::Play;
  uint32_t voice = 0;
  std::string clip;  // the clip's name
  float volume = 1.0f;
  bool loop = false;
};

/// Where the mix goes: the sound card (SDL), nowhere (null), or a list for tests (recording).
/// Devices that produce no sound move the voices along in time themselves (Update), so a
/// one-shot still ends after its length. Main thread only, except what a device runs on its own
/// audio thread.
class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  /// Starts feeding from `mixer` (kept for the device's life).
  virtual void Attach(AudioMixer& mixer) = 0;
  /// Once per frame with the real time that passed, in seconds.
  virtual void Update(double seconds) = 0;
  /// A voice started, stopped, paused or resumed.
  virtual void OnVoiceEvent(const AudioVoiceEvent& /*event*/) {}
  /// Whether sound reaches a speaker.
  virtual bool IsAudible() const = 0;
};

}  // namespace engine
