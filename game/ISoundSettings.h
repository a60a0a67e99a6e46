#pragma once

namespace game {

/// The player's sound switches as the audio manager reads them (the saved settings).
class ISoundSettings {
 public:
  virtual ~ISoundSettings() = default;
  /// Sound effects on.
  virtual bool SfxOn() const = 0;
  /// Music on.
  virtual bool MusicOn() const = 0;
};

}  // namespace game
