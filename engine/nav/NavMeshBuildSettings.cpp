/*
 * Binds the build settings to their content field names and checks that a set of values can be
 * used together.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include <cmath>

#include "engine/content/TypeBuilder.h"

namespace engine {

PF_DEFINE_RECORD(NavMeshBuildSettings) {
  type.Field("agentRadius", &NavMeshBuildSettings::agentRadius);
  type.Field("agentHeight", &NavMeshBuildSettings::agentHeight);
  type.Field("agentMaxClimb", &NavMeshBuildSettings::agentMaxClimb);
  type.Field("agentMaxSlope", &NavMeshBuildSettings::agentMaxSlope);
  type.Field("cellSize", &NavMeshBuildSettings::cellSize);
  type.Field("cellHeight", &NavMeshBuildSettings::cellHeight);
}

bool NavMeshBuildSettings::IsValid() const {
  for (float value : {agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight}) {
    // NaN would slip through the comparison alone, since NaN <= 0 is false.
    if (!std::isfinite(value) || value <= 0.0f) {
      return false;
    }
  }
  // With the default radius of 0.4, a cell size of 0.5 fails.
  return agentMaxSlope < 90.0f && cellSize <= agentRadius && cellHeight <= agentMaxClimb;
}

}  // namespace engine
