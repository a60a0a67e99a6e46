/*
 * Keeps requested effects as text entries in one list, which Count searches and Take empties.
 */
#include "tests/game/support/GameTestAudio.h"

#include <algorithm>
#include <sstream>

#include "engine/content/TypeBuilder.h"

namespace pftest {

PF_DEFINE_COMPONENT(GameTestAudio) {}

void GameTestAudio::PlaySoundWithCooldown(std::string_view soundId, float cooldown) {
  std::ostringstream line;
  line << soundId << " " << cooldown;
  played.push_back(line.str());
}

int GameTestAudio::Count(std::string_view soundId) const {
  // Whole entries must match, so "push 0.5" does not count as "push".
  return static_cast<int>(std::count(played.begin(), played.end(), soundId));
}

std::vector<std::string> GameTestAudio::Take() {
  std::vector<std::string> taken;
  // The swap leaves the record empty.
  taken.swap(played);
  return taken;
}

}  // namespace pftest
