#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "helper_kit/BaseAudioManager2D.h"

namespace pftest {

/// An audio manager that only writes down the effects it is asked to play, in order.
class GameTestAudio : public helperkit::BaseAudioManager2D {
  PF_COMPONENT(GameTestAudio, helperkit::BaseAudioManager2D)
 public:
  void PlaySound(std::string_view soundId) override { played.emplace_back(soundId); }
  /// How many times `soundId` was asked for.
  int Count(std::string_view soundId) const;

  std::vector<std::string> played;
};

}  // namespace pftest
