#pragma once

#include <cstdint>

#include "helper_kit/BaseEvent.h"

namespace helperkit {

/// Announces a level change, delivered at once twice per load or unload: before the old level
/// is destroyed (`newSceneLoaded` false) and after the new one exists (`newSceneLoaded` true).
class LoadingScenePrefabEvent final : public BaseEvent {
 public:
  static constexpr uint32_t ID = 3675822483u;

  LoadingScenePrefabEvent() : BaseEvent(ID) {}
  LoadingScenePrefabEvent(int prevSceneIndex_, int newSceneIndex_, bool newSceneLoaded_)
      : BaseEvent(ID),
        prevSceneIndex(prevSceneIndex_),
        newSceneIndex(newSceneIndex_),
        newSceneLoaded(newSceneLoaded_) {}

  /// Level index before the change.
  int prevSceneIndex = 0;
  /// Level index after the change; -1 when unloading.
  int newSceneIndex = 0;
  /// Whether the new level exists now.
  bool newSceneLoaded = false;
};

}  // namespace helperkit
