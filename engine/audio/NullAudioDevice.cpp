/*
 * Moves the attached mixer along by frame time, ignoring zero or negative steps.
 */
#include "engine/audio/NullAudioDevice.h"

#include "engine/audio/AudioMixer.h"

namespace engine {

void NullAudioDevice::Update(double seconds) {
  if (m_mixer != nullptr && seconds > 0.0) {
    m_mixer->Advance(seconds);
  }
}

}  // namespace engine
