#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "helper_kit/BaseAudioManager2D.h"

namespace pftest {

/// An audio manager that only writes down the effects it is asked to play, in order: "id" for a
/// plain play, "id cooldown" for one with a cooldown.
class GameTestAudio : public helperkit::BaseAudioManager2D {
  PF_COMPONENT(GameTestAudio, helperkit::BaseAudioManager2D)
 public:
  void PlaySound(std::string_view soundId) override { played.emplace_back(soundId); }
  void PlaySoundWithCooldown(std::string_view soundId, float cooldown) override;
  /// How many times `soundId` was asked for as a plain play.
  int Count(std::string_view soundId) const;
  /// What was asked for since the last call.
  std::vector<std::string> Take();

  std::vector<std::string> played;
};

}  // namespace pftest
