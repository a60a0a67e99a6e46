#pragma once

#include <memory>
#include <string>

#include "engine/audio/IAudioDevice.h"

namespace engine {

struct SdlFunctions;

/// The sound card through SDL's audio (SDL opened at run time through `SdlLibrary`): 44.1 kHz
/// stereo floats, mixed on SDL's audio thread.
class SdlAudioDevice final : public IAudioDevice {
 public:
  /// Opens SDL (on first use) and the default output; null with a reason when either fails.
  static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
  ~SdlAudioDevice() override;

  void Attach(AudioMixer& mixer) override;
  void Update(double /*seconds*/) override {}
  bool IsAudible() const override { return true; }

 private:
  SdlAudioDevice() = default;
  static void Callback(void* self, unsigned char* stream, int length);

  const SdlFunctions* m_sdl = nullptr;
  uint32_t m_device = 0;
  int m_frequency = 44100;
  AudioMixer* m_mixer = nullptr;
};

}  // namespace engine
