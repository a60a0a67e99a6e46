/*
 * Starts, stops and pauses voices in the mixer and reports these changes to the device. Play needs
 * the mixer's voice number before it can report; Stop and SetPaused report first, while the voice
 * still counts as active, and then change the mixer.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/scene/SystemRegistry.h"
#include "engine/time/Time.h"

namespace engine {

AudioSystem::AudioSystem(std::unique_ptr<IAudioDevice> device) : m_device(std::move(device)) {
  m_device->Attach(m_mixer);
}

AudioSystem::~AudioSystem() {
  // The device stops using the mixer before the mixer goes.
  m_device.reset();
}

AudioSystem* AudioSystem::Current() {
  return SystemRegistry::FindRunning<AudioSystem>();
}

uint32_t AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  const uint32_t voice = m_mixer.Start(clip, volume, loop);
  // Voice 0 means nothing was started: no event goes out and the clip is not dereferenced.
  if (voice != 0) {
    m_device->OnVoiceEvent(AudioVoiceEvent{AudioVoiceEvent::Kind::Play, voice, clip->Name(), volume, loop});
  }
  return voice;
}

void AudioSystem::Stop(uint32_t voice) {
  // Asked before the mixer stops the voice, so a voice that is no longer active sends no event.
  if (voice != 0 && m_mixer.IsActive(voice)) {
    m_device->OnVoiceEvent(AudioVoiceEvent{AudioVoiceEvent::Kind::Stop, voice, {}, 0.0f, false});
  }
  m_mixer.Stop(voice);
}

void AudioSystem::SetPaused(uint32_t voice, bool paused) {
  if (voice != 0 && m_mixer.IsActive(voice)) {
    m_device->OnVoiceEvent(AudioVoiceEvent{
        paused ? AudioVoiceEvent::Kind::Pause : AudioVoiceEvent::Kind::Resume, voice, {}, 0.0f, false});
  }
  m_mixer.SetPaused(voice, paused);
}

void AudioSystem::OnEndOfFrame() {
  m_device->Update(static_cast<double>(Time::UnscaledDeltaTime()));
}

}  // namespace engine
