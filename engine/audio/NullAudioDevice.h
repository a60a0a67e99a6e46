#pragma once

#include "engine/audio/IAudioDevice.h"

namespace engine {

/// Plays nothing; voices move along with real time so they end when a real device would end them.
class NullAudioDevice : public IAudioDevice {
 public:
  void Attach(AudioMixer& mixer) override { m_mixer = &mixer; }
  void Update(double seconds) override;
  bool IsAudible() const override { return false; }

 private:
  AudioMixer* m_mixer = nullptr;
};

}  // namespace engine
