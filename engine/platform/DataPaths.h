#pragma once

#include <string>

namespace engine {

/// Where the game keeps its files on this machine.
class DataPaths {
 public:
  /// "$XDG_DATA_HOME/pratfall", else "$HOME/.local/share/pratfall"; "" when neither is set.
  static std::string DefaultDataDir();
};

}  // namespace engine
