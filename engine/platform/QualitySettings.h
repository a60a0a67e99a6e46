#pragma once

#include <string>
#include <vector>

namespace engine {

/// Graphics quality levels of the project (names from the project settings). The renderer reads
/// the current level; changing it takes effect from the next frame.
class QualitySettings {
 public:
  static int GetQualityLevel();
  /// Sets the level, clamped to the project's levels. `applyExpensiveChanges` is accepted for
  /// the callers' sake; every change is applied.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  static const std::vector<std::string>& Names();
};

}  // namespace engine
