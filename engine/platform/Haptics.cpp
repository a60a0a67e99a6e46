#include "engine/platform/Haptics.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

void Haptics::Play(int /*kind*/, std::string_view kindName) {
  std::string line = "haptic pulse: ";
  line += kindName;
  // Pulses come with every impact and button; at info level they would drown the log.
  Log::Debug(line);
}

}  // namespace engine
