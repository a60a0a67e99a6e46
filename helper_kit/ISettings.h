#pragma once

namespace helperkit {

/// The player's sound and haptics switches, as the helper library's services read them. The game's
/// save manager implements it over the saved settings. Main thread only.
class ISettings {
 public:
  virtual ~ISettings() = default;

  /// Sound effects are on.
  virtual bool IsSfxOn() const = 0;
  /// Music is on.
  virtual bool IsMusicOn() const = 0;
  /// Haptic feedback is on.
  virtual bool IsVibrationOn() const = 0;
};

}  // namespace helperkit
