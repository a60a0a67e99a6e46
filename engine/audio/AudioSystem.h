#pragma once

#include <memory>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/IAudioDevice.h"
#include "engine/scene/EngineSystem.h"

namespace engine {

/// Plays the audio sources: owns the mixer and the device (SDL, null or recording). Sources reach
/// it through the running engine; without one they play nothing and never count as playing.
/// At the end of each frame it gives the device the real time that passed.
class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(std::unique_ptr<IAudioDevice> device);
  ~AudioSystem() override;

  /// The running engine's audio system, or null.
  static AudioSystem* Current();

  AudioMixer& Mixer() { return m_mixer; }
  IAudioDevice& Device() { return *m_device; }

  /// Voice control for AudioSource (names the clip to the device).
  uint32_t Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
  void Stop(uint32_t voice);
  void SetPaused(uint32_t voice, bool paused);

  void OnEndOfFrame() override;

 private:
  AudioMixer m_mixer;
  std::unique_ptr<IAudioDevice> m_device;
};

}  // namespace engine
