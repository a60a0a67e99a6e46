/*
 * Turns a haptic request into one log line; the kind number is unused.
 */
#include "engine/platform/Haptics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void Haptics::Play(int /*kind*/, std::string_view kindName) {
  std::string line = "haptic pulse: ";
  line += kindName;
  Log::Info(line);
}

}  // namespace engine
