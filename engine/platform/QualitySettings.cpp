/*
 * Holds the level as an index in the application's state, while the names it indexes come from the
 * running project.
 */
#include "engine/platform/QualitySettings.h"

#include <algorithm>

#include "engine/content/ProjectSettings.h"
#include "engine/platform/Application.h"
#include "engine/platform/ApplicationState.h"

namespace engine {

int QualitySettings::GetQualityLevel() {
  return Application::State().qualityLevel;
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
  ApplicationState& state = Application::State();
  int count = static_cast<int>(Application::RunningProject().QualityLevels().size());
  // With no levels the upper bound is 0, not -1, because std::clamp needs low <= high.
  state.qualityLevel = std::clamp(level, 0, std::max(0, count - 1));
}

const std::vector<std::string>& QualitySettings::Names() {
  return Application::RunningProject().QualityLevels();
}

}  // namespace engine
