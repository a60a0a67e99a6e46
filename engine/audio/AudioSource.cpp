/*
 * Lets a scene object play one clip at a time through the audio system. The source holds just a
 * voice id, 0 meaning none, and passes changes on to the voice behind it. The system is looked up
 * on each call and may be absent; settings are still stored then and apply at the next Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/content/TypeBuilder.h"
#include "engine/math/Mathf.h"

namespace engine {

// m_voice and m_paused are not registered, being state of the current playback.
PF_DEFINE_COMPONENT(AudioSource) {
  type.Field("m_clip", &AudioSource::m_clip);
  type.Field("m_volume", &AudioSource::m_volume);
  type.Field("m_loop", &AudioSource::m_loop);
  type.Field("m_playOnAwake", &AudioSource::m_playOnAwake);
}

// The mixer shares ownership of the clip, so a looping voice could outlast its source if it were
// not stopped here.
AudioSource::~AudioSource() {
  if (AudioSystem* system = AudioSystem::Current(); system != nullptr && m_voice != 0) {
    system->Stop(m_voice);
  }
}

void AudioSource::SetVolume(float volume) {
  m_volume = Mathf::Clamp01(volume);
  if (AudioSystem* system = AudioSystem::Current(); system != nullptr && m_voice != 0) {
    system->Mixer().SetVolume(m_voice, m_volume);
  }
}

void AudioSource::SetLoop(bool loop) {
  m_loop = loop;
  if (AudioSystem* system = AudioSystem::Current(); system != nullptr && m_voice != 0) {
    system->Mixer().SetLoop(m_voice, loop);
  }
}

void AudioSource::Play() {
  AudioSystem* system = AudioSystem::Current();
  if (system == nullptr) {
    return;
  }
  // The old voice goes first, so a restart does not leave two voices sounding.
  if (m_voice != 0) {
    system->Stop(m_voice);
  }
  m_paused = false;
  m_voice = m_clip ? system->Play(m_clip, m_volume, m_loop) : 0;
}

void AudioSource::Stop() {
  if (AudioSystem* system = AudioSystem::Current(); system != nullptr && m_voice != 0) {
    system->Stop(m_voice);
  }
  m_voice = 0;
  m_paused = false;
}

void AudioSource::Pause() {
  AudioSystem* system = AudioSystem::Current();
  // The IsActive check keeps a voice that has already ended from being marked as paused.
  if (system != nullptr && m_voice != 0 && system->Mixer().IsActive(m_voice) && !m_paused) {
    system->SetPaused(m_voice, true);
    m_paused = true;
  }
}

void AudioSource::UnPause() {
  AudioSystem* system = AudioSystem::Current();
  if (system != nullptr && m_voice != 0 && m_paused) {
    system->SetPaused(m_voice, false);
  }
  m_paused = false;
}

// m_voice keeps its id after the clip runs out, so the mixer has to be asked whether the voice
// still exists.
bool AudioSource::IsPlaying() const {
  if (m_paused || m_voice == 0 || !IsActiveAndEnabled()) {
    return false;
  }
  AudioSystem* system = AudioSystem::Current();
  return system != nullptr && system->Mixer().IsActive(m_voice);
}

double AudioSource::GetTime() const {
  AudioSystem* system = AudioSystem::Current();
  return system != nullptr && m_voice != 0 ? system->Mixer().Position(m_voice) : 0.0;
}

void AudioSource::OnEnable() {
  if (m_playOnAwake) {
    Play();
  }
}

// The voice is dropped, not paused: enabling again starts from the beginning, and only with
// m_playOnAwake set.
void AudioSource::OnDisable() {
  Stop();
}

}  // namespace engine
