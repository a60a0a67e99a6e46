#pragma once

#include <string_view>

namespace engine {

/// The platform's haptic feedback. A pulse is named by the caller's feedback kind (a number
/// and its name). On the desktop there is no haptic motor: a pulse is written to the log as
/// the debug line "haptic pulse: <kindName>", and nothing else happens (no game-controller
/// rumble, no fallback to a plain vibration). Main thread only.
class Haptics {
 public:
  Haptics() = delete;

  /// Plays one pulse of feedback kind `kind` (the caller's numbering), called `kindName`.
  static void Play(int kind, std::string_view kindName);
};

}  // namespace engine
