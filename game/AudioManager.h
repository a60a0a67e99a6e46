#pragma once

#include <memory>

#include "game/ISoundSettings.h"
#include "helper_kit/BaseAudioManager2D.h"

namespace game {

/// The game's audio manager: effects play when the saved setting `sfxOn` allows them (whatever
/// the focus), and each frame the music source is switched on or off by `musicOn`.
class AudioManager : public helperkit::BaseAudioManager2D {
  PF_COMPONENT(AudioManager, helperkit::BaseAudioManager2D)

 public:
  /// InstanceBase() as the game's manager, or null.
  static AudioManager* Instance();
  /// Where the switches are read from (the save manager gives its settings); null goes back to
  /// both on. The setting is process-wide and outlives managers and engines.
  static void SetSoundSettings(std::shared_ptr<const ISoundSettings> settings);
  static const ISoundSettings& SoundSettings();

  bool IsAllowedToPlaySounds() const override;
  void Update() override;
};

}  // namespace game
