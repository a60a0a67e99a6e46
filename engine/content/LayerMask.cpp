/*
 * Resolves layer names and indices through the project settings in effect, so results follow
 * whichever settings are current at the call.
 */
#include "engine/content/LayerMask.h"

#include "engine/content/ProjectSettings.h"

namespace engine {

int LayerMask::NameToLayer(std::string_view name) {
  return ProjectSettings::Current().NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
  return std::string(ProjectSettings::Current().LayerToName(layer));
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t bits = 0;
  for (std::string_view name : names) {
    int layer = NameToLayer(name);
    // An unknown name gives -1, which must not reach the shift.
    if (layer >= 0) {
      bits |= 1u << layer;
    }
  }
  return LayerMask(static_cast<int32_t>(bits));
}

}  // namespace engine
