#include "tests/game/support/GameTestAudio.h"

#include <algorithm>

#include "engine/content/TypeBuilder.h"

namespace pftest {

PF_DEFINE_COMPONENT(GameTestAudio) {}

int GameTestAudio::Count(std::string_view soundId) const {
  return static_cast<int>(std::count(played.begin(), played.end(), soundId));
}

}  // namespace pftest
