#pragma once

#include <memory>
#include <string>

#include "engine/audio/IAudioDevice.h"

namespace engine {

/// The sound card through SDL's audio: 44.1 kHz stereo floats, mixed on SDL's audio thread.
class SdlAudioDevice final : public IAudioDevice {
 public:
  /// Opens the default output; null with a reason when there is none.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  ~SdlAudioDevice() override;

  void Attach(AudioMixer& mixer) override;
  void Update(double /*seconds*/) override {}
  bool IsAudible() const override { return true; }

 private:
  SdlAudioDevice() = default;
  static void Callback(void* self, unsigned char* stream, int length);

  uint32_t m_device = 0;
  int m_frequency = 44100;
  AudioMixer* m_mixer = nullptr;
};

}  // namespace engine
