/*
 * Opens the default output through SDL and fills its buffers from a mixer on SDL's audio thread.
 * SDL keeps the object's address as the callback's userdata, so the object is made before the
 * output is opened. The output starts paused: Callback runs only after Attach has set the mixer
 * and unpaused it.
 */
#include "engine/audio/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/sdl/AlsaErrorHandler.h"
#include "engine/platform/sdl/SdlLibrary.h"

namespace engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
  const SdlFunctions* sdl = SdlLibrary::Load(error);
  if (sdl == nullptr) {
    return nullptr;
  }
  // Without a sound card ALSA would print its own lines before SDL gives up on it; SDL's reason
  // reaches the caller either way.
  AlsaErrorHandler::InstallSilent();
  if (sdl->InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = sdl->GetError();
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
  SDL_AudioSpec want;
  std::memset(&want, 0, sizeof(want));
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = device.get();
  SDL_AudioSpec have;
  // Only the rate may differ from the request, so Callback can rely on stereo floats.
  const SDL_AudioDeviceID id =
      sdl->OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (id == 0) {
    error = sdl->GetError();
    // m_device is still 0, so the destructor will not quit the subsystem.
    sdl->QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  device->m_sdl = sdl;
  device->m_device = id;
  device->m_frequency = have.freq;
  return device;
}

SdlAudioDevice::~SdlAudioDevice() {
  if (m_device != 0) {
    // Once closed, the output makes no more callbacks into this object.
    m_sdl->CloseAudioDevice(m_device);
    m_sdl->QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlAudioDevice::Attach(AudioMixer& mixer) {
  // Callback reads m_mixer on the audio thread.
  m_sdl->LockAudioDevice(m_device);
  m_mixer = &mixer;
  m_sdl->UnlockAudioDevice(m_device);
  m_sdl->PauseAudioDevice(m_device, 0);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  auto* out = reinterpret_cast<float*>(stream);
  // A frame is two 4-byte floats: 8192 bytes hold 1024 frames.
  const int frames = length / static_cast<int>(2 * sizeof(float));
  std::fill(out, out + frames * 2, 0.0f);
  if (device->m_mixer != nullptr) {
    device->m_mixer->Mix(out, frames, device->m_frequency);
  }
  for (int i = 0; i < frames * 2; ++i) {
    out[i] = std::clamp(out[i], -1.0f, 1.0f);
  }
}

}  // namespace engine
