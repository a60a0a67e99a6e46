/*
 * Reads and sets the engine's quality level within the project's list of levels.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ProjectSettings.h"

namespace engine {

namespace {
// Without an asset database in the engine, the current project settings are used.
const ProjectSettings& QualityProject() {
  Engine& engine = Engine::Get();
  return engine.Assets() != nullptr ? engine.Assets()->Project() : ProjectSettings::Current();
}
}  // namespace

int QualitySettings::GetQualityLevel() {
  return Engine::Get().GetQualityLevel();
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  int count = static_cast<int>(QualityProject().QualityLevels().size());
  // The inner max keeps the upper bound at 0 when there are no levels, since clamp needs low <=
  // high; with 3 levels, 7 becomes 2.
  Engine::Get().SetQualityLevel(std::clamp(level, 0, std::max(0, count - 1)));
}

const std::vector<std::string>& QualitySettings::Names() {
  return QualityProject().QualityLevels();
}

}  // namespace engine
