/*
 * Plays music, one-shot sounds and loops from a table of sounds looked up by identifier. Awake
 * registers the single instance, fills the lookup cache and subscribes to interface events, which
 * OnEvent turns into sounds. Music has one lasting source and each loop keeps its own, while a
 * one-shot gets a new source that LateUpdate destroys after it has finished. Losing focus pauses
 * the music and makes new one-shots and loops be refused.
 */
#include "helper_kit/BaseAudioManager2D.h"

#include "engine/content/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/time/Time.h"
#include "helper_kit/EventManager.h"
#include "helper_kit/KitAssert.h"
#include "helper_kit/events/MessageBoxEvent.h"
#include "helper_kit/events/SkinEquippedEvent.h"
#include "helper_kit/events/SkinUnlockedEvent.h"
#include "helper_kit/events/UIMessageBoxClickedEvent.h"
#include "helper_kit/events/UIWindowStateEvent.h"

namespace helperkit {

namespace {
engine::Ref<BaseAudioManager2D> g_audioManagerInstance;
}  // namespace

PF_DEFINE_COMPONENT(BaseAudioManager2D) {
  type.Field("m_soundTable", &BaseAudioManager2D::m_soundTable);
}

BaseAudioManager2D* BaseAudioManager2D::InstanceBase() {
  return g_audioManagerInstance.Get();
}

void BaseAudioManager2D::Awake() {
  KitAssert::Check(g_audioManagerInstance.Get() == nullptr, "one audio manager only");
  g_audioManagerInstance = this;
  engine::AudioSource* music = GetComponent<engine::AudioSource>();
  if (music == nullptr) {
    // The music needs a source of its own; one made here has no clip until PlayMusic.
    music = GetGameObject().AddComponent<engine::AudioSource>();
  }
  m_musicAudioSource = music;
  music->SetLoop(true);
  m_audioSourceList.reserve(100);
  if (m_soundTable) {
    for (const SoundData& data : m_soundTable->m_dataArray) {
      // The first entry with an identifier wins; a later duplicate is reported and left out.
      if (!m_soundDataCache.emplace(data.m_ID, data).second) {
        engine::Log::Warning("duplicate sound identifier: " + data.m_ID);
      }
    }
  }
  EventManager::AddListener(this, MessageBoxEvent::ID);
  EventManager::AddListener(this, UIWindowStateEvent::ID);
  EventManager::AddListener(this, UIMessageBoxClickedEvent::ID);
  EventManager::AddListener(this, SkinUnlockedEvent::ID);
  EventManager::AddListener(this, SkinEquippedEvent::ID);
}

void BaseAudioManager2D::OnDestroy() {
  // Only the registered manager clears the reference, so destroying another one leaves the current
  // instance in place.
  if (g_audioManagerInstance.Get() == this) {
    g_audioManagerInstance.Reset();
  }
}

bool BaseAudioManager2D::IsAllowedToPlaySounds() const {
  return engine::Application::IsFocused();
}

const SoundData* BaseAudioManager2D::GetSoundData(std::string_view soundId) const {
  if (soundId.empty()) {
    return nullptr;
  }
  auto it = m_soundDataCache.find(std::string(soundId));
  // Points into the cache, so it is valid only as long as the entry stays there. Unknown
  // identifiers give null.
  return it != m_soundDataCache.end() ? &it->second : nullptr;
}

bool BaseAudioManager2D::PlayOneShot(std::string_view soundId) {
  if (!IsAllowedToPlaySounds() || soundId.empty()) {
    return false;
  }
  const SoundData* data = GetSoundData(soundId);
  if (data == nullptr) {
    return false;
  }
  // A source per sound lets several overlap, each with its own clip and volume.
  auto* source = GetGameObject().AddComponent<engine::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetLoop(false);
  source->SetClip(data->m_clip);
  source->SetVolume(data->m_volume);
  source->Play();
  // Listed so that LateUpdate can find and remove the source once it stops.
  m_audioSourceList.emplace_back(source);
  return true;
}

void BaseAudioManager2D::PlaySound(std::string_view soundId) {
  PlayOneShot(soundId);
}

void BaseAudioManager2D::PlaySoundWithCooldown(std::string_view soundId, float cooldown) {
  const float now = engine::Time::UnscaledTime();
  const std::string key(soundId);
  auto it = m_soundMetas.find(key);
  // The cooldown passed in this call decides, not the stored one. After a play at 10.0 with a
  // cooldown of 0.5, a call at 10.3 is dropped and one at 10.5 plays.
  if (it != m_soundMetas.end() && now - it->second.lastTimePlayed < cooldown) {
    return;
  }
  // The time is noted only when the sound started, so a call refused for lack of focus does not
  // begin a cooldown.
  if (PlayOneShot(soundId)) {
    SoundMeta& meta = m_soundMetas[key];
    meta.lastTimePlayed = now;
    meta.cooldown = cooldown;
  }
}

void BaseAudioManager2D::StartLoopSound(std::string_view soundId) {
  if (!IsAllowedToPlaySounds()) {
    return;
  }
  const SoundData* data = GetSoundData(soundId);
  if (data == nullptr) {
    return;
  }
  const std::string key(soundId);
  engine::AudioSource* source = nullptr;
  if (auto it = m_loopAudioSources.find(key); it != m_loopAudioSources.end()) {
    source = it->second.Get();
  }
  // No source yet, or the earlier one is gone: a new one takes its place under the same
  // identifier.
  if (source == nullptr) {
    source = GetGameObject().AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(data->m_clip);
    source->SetVolume(data->m_volume);
    source->SetLoop(true);
    m_loopAudioSources[key] = source;
  }
  // Starting a loop that is already running leaves it alone instead of beginning it again.
  if (!source->IsPlaying()) {
    source->Play();
  }
}

void BaseAudioManager2D::StopLoopSound(std::string_view soundId) {
  auto it = m_loopAudioSources.find(std::string(soundId));
  if (it != m_loopAudioSources.end() && it->second.Get() != nullptr) {
    // Stopped but kept in the map, so the next StartLoopSound reuses the source.
    it->second->Stop();
  }
}

void BaseAudioManager2D::PlayMusic(std::string_view soundId) {
  const SoundData* data = GetSoundData(soundId);
  engine::AudioSource* music = m_musicAudioSource.Get();
  // An empty or unknown identifier means silence: the current music stops.
  if (data == nullptr) {
    StopMusic();
    return;
  }
  if (music == nullptr) {
    return;
  }
  // Asking for the track that is already playing must not restart it from the beginning.
  if (music->IsPlaying() && music->GetClip() == data->m_clip) {
    return;
  }
  music->Stop();
  music->SetClip(data->m_clip);
  music->SetVolume(data->m_volume);
  music->Play();
}

void BaseAudioManager2D::StopMusic() {
  if (engine::AudioSource* music = m_musicAudioSource.Get()) {
    music->Stop();
  }
}

void BaseAudioManager2D::SetMusicEnabled(bool musicEnabled) {
  if (engine::AudioSource* music = m_musicAudioSource.Get();
      music != nullptr && music->IsEnabled() != musicEnabled) {
    music->SetEnabled(musicEnabled);
  }
}

void BaseAudioManager2D::LateUpdate() {
  // Runs from the back, so erasing an entry shifts only those already visited. The test compares
  // before decrementing, which lets the unsigned index reach 0 and still end the loop.
  for (size_t i = m_audioSourceList.size(); i-- > 0;) {
    engine::AudioSource* source = m_audioSourceList[i].Get();
    if (source == nullptr || !source->IsPlaying()) {
      engine::Destroy(source);
      m_audioSourceList.erase(m_audioSourceList.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
}

void BaseAudioManager2D::OnApplicationFocus(bool focused) {
  engine::AudioSource* music = m_musicAudioSource.Get();
  if (music == nullptr) {
    return;
  }
  if (focused) {
    // Resumes where Pause left off, whereas Play would be a fresh start.
    music->UnPause();
  } else {
    music->Pause();
  }
}

void BaseAudioManager2D::OnEvent(const BaseEvent& baseEvent) {
  // The identifier tells the concrete event type, which is what makes the casts below valid; a new
  // case must cast to the type its identifier belongs to.
  switch (baseEvent.id) {
    case MessageBoxEvent::ID: {
      const auto& e = static_cast<const MessageBoxEvent&>(baseEvent);
      if (e.isOpening) {
        PlaySound(e.isError ? "open_messagebox_error" : "open_messagebox_info");
      }
      break;
    }
    case UIWindowStateEvent::ID: {
      const auto& e = static_cast<const UIWindowStateEvent&>(baseEvent);
      // A window can opt out of both its opening and its closing sound through this flag.
      if (e.soundsEnabled) {
        PlaySound(e.isOpening ? "open_window" : "close_window_or_messagebox");
      }
      break;
    }
    case SkinUnlockedEvent::ID:
      PlaySound("skin_unlock");
      break;
    case SkinEquippedEvent::ID:
      PlaySound("skin_equip");
      break;
    default:
      // UIMessageBoxClickedEvent is received but not acted on.
      break;
  }
}

}  // namespace helperkit
