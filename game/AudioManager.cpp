/*
 * Lets replaceable settings decide whether effects may play and whether music is on. The settings
 * sit in one process-wide slot and are read again at each use, so a change needs no notification.
 */
#include "game/AudioManager.h"

#include "engine/content/TypeBuilder.h"
#include "game/DefaultSoundSettings.h"

namespace game {

namespace {
std::shared_ptr<const ISoundSettings>& AudioManagerSettingsSlot() {
  static std::shared_ptr<const ISoundSettings> settings;
  return settings;
}
}  // namespace

PF_DEFINE_COMPONENT(AudioManager) {}

AudioManager* AudioManager::Instance() {
  return dynamic_cast<AudioManager*>(InstanceBase());
}

void AudioManager::SetSoundSettings(std::shared_ptr<const ISoundSettings> settings) {
  AudioManagerSettingsSlot() = std::move(settings);
}

const ISoundSettings& AudioManager::SoundSettings() {
  static const DefaultSoundSettings kDefault;
  const auto& settings = AudioManagerSettingsSlot();
  // The reference may end with the object in the slot, so fetch it again after SetSoundSettings.
  return settings ? *settings : kDefault;
}

bool AudioManager::IsAllowedToPlaySounds() const {
  return SoundSettings().SfxOn();
}

void AudioManager::Update() {
  SetMusicEnabled(SoundSettings().MusicOn());
}

}  // namespace game
