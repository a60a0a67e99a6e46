#pragma once

#include "game/ISoundSettings.h"

namespace game {

/// Effects and music both on: what the audio manager reads until the save data provides the
/// player's settings.
class DefaultSoundSettings final : public ISoundSettings {
 public:
  bool SfxOn() const override { return true; }
  bool MusicOn() const override { return true; }
};

}  // namespace game
