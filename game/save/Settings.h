#pragma once

#include <cstdint>

namespace game {

/// The player's settings inside the save record.
struct Settings {
  /// Sound effects on.
  bool sfxOn = true;
  /// Music on.
  bool musicOn = true;
  /// Haptic feedback on.
  bool vibration = true;
  /// Index of the engine's graphics quality level.
  std::int32_t graphicsQuality = 0;

  friend bool operator==(const Settings&, const Settings&) = default;
};

}  // namespace game
