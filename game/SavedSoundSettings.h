#pragma once

#include "game/ISoundSettings.h"

namespace game {

/// The player's saved sound switches (the save data's settings), read live through the application
/// controller, so a change in the settings window is heard at once. Both switches read as on while
/// there is no controller. The controller hands one to the audio manager at creation.
class SavedSoundSettings final : public ISoundSettings {
 public:
  bool SfxOn() const override;
  bool MusicOn() const override;
};

}  // namespace game
