#pragma once

#include <string>

#include "app/RunOptions.h"

namespace pratfall {

/// One run of the game: sets up the engine from the options, checks the content, loads the
/// first scene and runs frames until the game quits or the frame budget is spent.
class GameApp {
 public:
  /// Returns the process exit code: 0 when the run ended normally, 1 on a run-time failure (an
  /// error this run logged), 2 when the content or the input script is bad.
  static int Run(const RunOptions& options);

  /// The content folder to use: `requested` when given, else the installed content next to the
  /// executable, else the source tree's.
  static std::string ResolveContentDir(const std::string& requested);
};

}  // namespace pratfall
