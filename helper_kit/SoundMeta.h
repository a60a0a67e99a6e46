#pragma once

namespace helperkit {

/// When a sound last played through PlaySoundWithCooldown.
struct SoundMeta {
  /// Seconds of unscaled time since start-up.
  float lastTimePlayed = 0.0f;
  /// The cool-down given at that play (stored only).
  float cooldown = 0.0f;
};

}  // namespace helperkit
